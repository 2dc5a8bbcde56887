#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/common/RandomImage.h"
#include "framework/events/Event.h"

namespace Sorvane::DebugUtils {

/// Stands in for a rewarded advertisement: a placeholder picture, left either by completing it (complete, then
/// close) or by cancelling it (close only).
class RewardMockUI : public engine::Behaviour {
public:
    engine::Ref<Common::RandomImage> image;
    engine::Ref<Events::Event> adsCompleteRewardMockEvent;
    engine::Ref<Events::Event> adsCloseRewardMockEvent;

    void OnShow() { image->GetGameObject().SetActive(true); }
    void OnComplete() {
        image->GetGameObject().SetActive(false);
        adsCompleteRewardMockEvent->Raise();
        adsCloseRewardMockEvent->Raise();
    }
    void OnCancel() {
        image->GetGameObject().SetActive(false);
        adsCloseRewardMockEvent->Raise();
    }

    void OnEnable() override { image->GetGameObject().SetActive(false); }
};

} // namespace Sorvane::DebugUtils
