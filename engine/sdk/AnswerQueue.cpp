#include "engine/sdk/AnswerQueue.h"

#include <algorithm>

namespace engine::sdk {

namespace {
// Frame times are sums of 1/60: without a little slack an answer due "exactly now" would slip a frame.
constexpr double kDueSlack = 1e-9;
} // namespace

AnswerQueue::AnswerQueue(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Update, [this] { Drain(); });
}

void AnswerQueue::Post(double latencySeconds, std::function<void()> answer) {
    if (!answer) {
        return;
    }
    if (!(latencySeconds > 0)) { // negative and NaN alike
        latencySeconds = 0;
    }
    Item item{engine_.UnscaledTime() + latencySeconds, nextSequence_++, std::move(answer)};
    auto at = std::upper_bound(items_.begin(), items_.end(), item, [](const Item& a, const Item& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    });
    items_.insert(at, std::move(item));
}

void AnswerQueue::Clear() {
    items_.clear();
    ++clearCount_;
}

void AnswerQueue::Drain() {
    if (items_.empty() || delivering_) {
        return;
    }
    const double now = engine_.UnscaledTime() + kDueSlack;
    // The list is sorted by due time, so the due answers are a prefix. Taking them out before any runs is what
    // makes an answer posted during the drain wait for the next frame.
    auto end = std::find_if(items_.begin(), items_.end(), [now](const Item& i) { return i.due > now; });
    std::vector<Item> batch(std::make_move_iterator(items_.begin()), std::make_move_iterator(end));
    items_.erase(items_.begin(), end);

    delivering_ = true;
    const uint64_t clears = clearCount_;
    for (auto& item : batch) {
        if (clearCount_ != clears) {
            break;
        }
        Engine::Guarded(item.answer);
    }
    delivering_ = false;
}

} // namespace engine::sdk
