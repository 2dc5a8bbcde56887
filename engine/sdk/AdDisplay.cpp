#include "engine/sdk/AdDisplay.h"

#include "engine/sdk/AnswerQueue.h"
#include "engine/sdk/TimedAdPresenter.h"

namespace engine::sdk {

AdDisplay::AdDisplay(Engine& engine) : engine_(engine) {
    SetPresenter(nullptr);
}

AdDisplay::~AdDisplay() = default;

void AdDisplay::SetPresenter(std::unique_ptr<IAdPresenter> presenter) {
    presenter_ =
        presenter ? std::move(presenter) : std::make_unique<TimedAdPresenter>(engine_.GetService<AnswerQueue>());
}

uint64_t AdDisplay::Present(AdPresentation ad, Callbacks callbacks) {
    const uint64_t id = nextId_++;
    ad.id = id;
    current_.emplace(Shown{ad, std::move(callbacks)});
    // The presenter gets its own copy: it may close the ad before it returns.
    presenter_->Present(ad, *this);
    return id;
}

void AdDisplay::Click(uint64_t id) {
    if (current_ && current_->ad.id == id && current_->callbacks.clicked) {
        current_->callbacks.clicked();
    }
}

void AdDisplay::CompleteReward(uint64_t id) {
    if (!current_ || current_->ad.id != id || !current_->ad.rewarded || current_->rewardDone) {
        return;
    }
    current_->rewardDone = true;
    if (current_->callbacks.rewardCompleted) {
        current_->callbacks.rewardCompleted();
    }
}

void AdDisplay::Close(uint64_t id) {
    if (!current_ || current_->ad.id != id) {
        return;
    }
    // Off the screen before anyone hears of it, so the closed handler may show the next ad.
    Callbacks callbacks = std::move(current_->callbacks);
    current_.reset();
    presenter_->Dismissed(id);
    if (callbacks.closed) {
        callbacks.closed();
    }
}

} // namespace engine::sdk
