#include "engine/sdk/TimedAdPresenter.h"

#include "engine/sdk/AdDisplay.h"
#include "engine/sdk/AnswerQueue.h"

namespace engine::sdk {

void TimedAdPresenter::Present(const AdPresentation& ad, AdDisplay& display) {
    const uint64_t id = ad.id;
    AdDisplay* d = &display;
    if (ad.click) {
        queue_.Post(0, [d, id] { d->Click(id); });
    }
    if (ad.neverClose) {
        return;
    }
    const bool watched = ad.rewarded && !ad.closeWithoutReward;
    // Leaving early still takes the configured time; only the reward differs.
    queue_.Post(ad.closeAfterSeconds, [d, id, watched] {
        if (watched) {
            d->CompleteReward(id);
        }
        d->Close(id);
    });
}

} // namespace engine::sdk
