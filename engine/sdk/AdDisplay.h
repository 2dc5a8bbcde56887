#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/sdk/AdPresentation.h"
#include "engine/sdk/IAdPresenter.h"

namespace engine::sdk {

/// The one screen both ad SDKs show full-screen ads on: one ad at a time, handed to the presenter (by default
/// TimedAdPresenter). The presenter, a test or a debug key answers with Click, CompleteReward and Close; the
/// owning SDK turns those into its notifications.
class AdDisplay : public EngineService {
public:
    /// What the owning SDK does when the presenter answers.
    struct Callbacks {
        std::function<void()> clicked;
        std::function<void()> rewardCompleted;
        std::function<void()> closed;
    };

    explicit AdDisplay(Engine& engine);
    ~AdDisplay() override;
    static AdDisplay& Current() { return Engine::Current().GetService<AdDisplay>(); }

    /// Replaces the presenter; none restores the headless TimedAdPresenter.
    void SetPresenter(std::unique_ptr<IAdPresenter> presenter);
    IAdPresenter& Presenter() { return *presenter_; }

    bool IsShowing() const { return current_.has_value(); }
    /// The ad on screen, or none.
    const AdPresentation* Showing() const { return current_ ? &current_->ad : nullptr; }
    /// 0 when nothing shows.
    uint64_t ShowingId() const { return current_ ? current_->ad.id : 0; }

    /// Puts an ad on screen and returns its id (the presentation's own is replaced). Callers check IsShowing.
    uint64_t Present(AdPresentation ad, Callbacks callbacks);
    /// Each does nothing unless `id` is the ad on screen. A reward completes at most once, and only on a
    /// rewarded ad.
    void Click(uint64_t id);
    void CompleteReward(uint64_t id);
    void Close(uint64_t id);

private:
    struct Shown {
        AdPresentation ad;
        Callbacks callbacks;
        bool rewardDone = false;
    };

    Engine& engine_;
    std::unique_ptr<IAdPresenter> presenter_;
    std::optional<Shown> current_;
    uint64_t nextId_ = 1;
};

} // namespace engine::sdk
