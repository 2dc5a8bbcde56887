/*
 * Runs the fallback interstitial as a cycle: load at start, show on request, and on closing load
 * the next ad and start a capped period. The state it shares with the rest of the ad code lies in
 * the RootManager switches and the AdMgr times, so RootManager::Instance must exist before an ad
 * is shown or closes.
 */
#include "services/ads/GoogleAdmobManager.h"

#include "engine/base/Log.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "engine/sdk/FallbackAdNetwork.h"
#include "services/ads/AdConfig.h"
#include "services/ads/AdMgr.h"
#include "services/ads/RootManager.h"

GoogleAdmobManager::GoogleAdmobManager()
    : SecondNetworkInterstitial(
          Names{&AdConfig::AdmobInter, "Inter_Admob", "Interstitial_Admob_Impression", "Interstitial_Admob_Click"}) {
    static const bool registered = [] {
        engine::StaticReset::Register([] { Instance.Reset(); });
        return true;
    }();
    (void)registered;
}

void GoogleAdmobManager::OnCreate() {
    // The early return keeps a duplicate from replacing Instance or marking its object to be kept
    // alive.
    if (Instance && Instance.Get() != this) {
        engine::DestroyImmediate(this);
        return;
    }
    Instance = this;
    engine::KeepAlive(GetGameObject());
}

void GoogleAdmobManager::OnStart() {
    engine::sdk::FallbackAdNetwork::Current().Initialize([] {});
    LoadAd();
}

void GoogleAdmobManager::ShowInter() {
    if (!RootManager::Instance->isCapInter) {
        return;
    }
    // The switch is cleared in the callback, which ShowLoaded_ runs only once an ad can show. A
    // call that finds none leaves app-open ads as they were.
    ShowLoaded_([] { RootManager::Instance->isShowAoA = false; });
}

void GoogleAdmobManager::OnAdClosed_() {
    AdMgr::_timeShowAd = static_cast<float>(engine::Engine::Current().GameTime());
    RootManager::Instance->isShowAoA = true;
    LoadAd();
    CappingInter();
    engine::Log::Info("Interstitial ad full screen content closed.");
}

void GoogleAdmobManager::CappingInter() {
    StartRoutine(Capping_(1.0f));
}

// The counter is raised before each wait. With a spacing of 4 and a counter of 1, it goes to 2,
// waits, goes to 3, waits, then reaches 4 and lifts the cap, after two waits.
engine::Routine GoogleAdmobManager::Capping_(float counter) {
    RootManager::Instance->isCapInter = false;
    // The spacing is read afresh at every step: the scene launchers may change it meanwhile.
    while (counter < static_cast<float>(AdMgr::_timeDelayAds)) {
        counter += 1.0f;
        if (counter >= static_cast<float>(AdMgr::_timeDelayAds)) {
            RootManager::Instance->isCapInter = true;
        }
        co_await engine::WaitSeconds(1.0f);
    }
    // A spacing of 1 second or less never entered the loop.
    if (!RootManager::Instance->isCapInter) {
        // This also covers a spacing lowered during a wait: at counter 5, a drop from 30 to 4 ends
        // the loop before its own check could lift the cap.
        RootManager::Instance->isCapInter = true;
    }
}
