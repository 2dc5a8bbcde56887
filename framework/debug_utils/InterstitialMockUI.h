#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/common/RandomImage.h"
#include "framework/events/Event.h"

namespace Sorvane::DebugUtils {

/// Stands in for an interstitial advertisement: a placeholder picture, and the close event a real one causes.
class InterstitialMockUI : public engine::Behaviour {
public:
    engine::Ref<Common::RandomImage> image;
    engine::Ref<Events::Event> adsCloseInterstitialMockEvent;

    void OnShow() { image->GetGameObject().SetActive(true); }
    void OnClose() {
        image->GetGameObject().SetActive(false);
        adsCloseInterstitialMockEvent->Raise();
    }

    void OnEnable() override { image->GetGameObject().SetActive(false); }
};

} // namespace Sorvane::DebugUtils
