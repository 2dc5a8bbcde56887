/*
 * Advances a timer by scaled frame time and shows it on the slider, whose value then triggers the
 * interstitial and the scene change.
 */
#include "game/launcher/PanelLoading.h"

#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "framework/variables/BooleanVariable.h"
#include "services/ads/InterstitialSplashAd.h"
#include "services/ads/RootManager.h"

namespace Dev::Scripts::Launcher {

void PanelLoading::OnStart() {
    currentTime = 0;
    RootManager::Instance->isShowAoA = false;
}

void PanelLoading::OnUpdate() {
    engine::Engine& eng = engine::Engine::Current();
    // Redrawn each frame, so 3.75 seconds of bar take between 1.875 and 7.5 seconds.
    speed = eng.GetRandom().Range(0.5f, 2.0f);
    if (currentTime < timeLoad) {
        currentTime += eng.DeltaTime() * speed;
        slider->SetValue(currentTime / timeLoad);
    }
    if (!isInter && slider->Value() > 0.95f) {
        // Set even without an ad instance, so the request is not tried again.
        isInter = true;
        if (InterstitialSplashAd::Instance) {
            InterstitialSplashAd::Instance->ShowInter();
        }
    }
    // The last step can overshoot, as 3.8 / 3.75 does, so this exact test relies on the slider
    // capping its value at 1.
    if (slider->Value() == 1.0f) {
        LoadScene();
    }
}

void PanelLoading::LoadScene() {
    engine::Engine::Current().LoadScene(firstPlay->Value() ? "GameScene" : "HomeScene");
    // Stops further updates, which would request the scene again.
    SetEnabled(false);
}

} // namespace Dev::Scripts::Launcher
