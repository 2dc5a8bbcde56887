#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace Sorvane::Variables {
class BooleanVariable;
}

namespace Dev::Scripts::Launcher {

/// The start scene's loading bar: fills at a varying speed, asks for the splash interstitial once near the
/// end, then loads the first play scene.
class PanelLoading : public engine::Behaviour {
public:
    engine::Ref<Sorvane::Variables::BooleanVariable> firstPlay;
    engine::Ref<engine::Slider> slider;
    /// Seconds the bar takes at speed 1 (authored positive).
    float timeLoad = 3.75f;
    float currentTime = 0;
    float speed = 1;
    bool isInter = false;

    void OnStart() override;
    void OnUpdate() override;
    /// "GameScene" on a first play, else "HomeScene"; then the bar stops.
    void LoadScene();
};

} // namespace Dev::Scripts::Launcher
