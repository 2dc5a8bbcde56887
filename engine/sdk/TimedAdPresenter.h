#pragma once
#include "engine/sdk/IAdPresenter.h"

namespace engine::sdk {

class AnswerQueue;

/// The headless presenter: the simulated player clicks right away if asked to, watches a rewarded ad to its end
/// unless told to leave early, and the ad closes after its close-after seconds, unless it never closes.
class TimedAdPresenter : public IAdPresenter {
public:
    explicit TimedAdPresenter(AnswerQueue& queue) : queue_(queue) {}
    void Present(const AdPresentation& ad, AdDisplay& display) override;

private:
    AnswerQueue& queue_;
};

} // namespace engine::sdk
