/*
 * Loads the splash interstitial once the network reports that it is initialised, shows it on
 * request and loads another after it closes. Loading, event reporting and the readiness check come
 * from the base class.
 */
#include "services/ads/InterstitialSplashAd.h"

#include "engine/base/Log.h"
#include "engine/base/StaticReset.h"
#include "engine/sdk/FallbackAdNetwork.h"
#include "services/ads/AdConfig.h"

InterstitialSplashAd::InterstitialSplashAd()
    : SecondNetworkInterstitial(Names{&AdConfig::AdmobInterSplash, "Inter_Admob_Splash",
                                      "Inter_Admob_Splash_Impression", "Inter_Admob_Splash_Click"}) {
    static const bool registered = [] {
        engine::StaticReset::Register([] { Instance.Reset(); });
        return true;
    }();
    (void)registered;
}

void InterstitialSplashAd::OnCreate() {
    Instance = this;
}

void InterstitialSplashAd::OnStart() {
    engine::Ref<InterstitialSplashAd> self(this);
    // Initialisation may finish after the scene has gone, so the callback holds a Ref and does
    // nothing if the component no longer exists.
    engine::sdk::FallbackAdNetwork::Current().Initialize([self] {
        if (InterstitialSplashAd* splash = self.Get()) {
            splash->LoadAd();
        }
    });
}

void InterstitialSplashAd::ShowInter() {
    engine::Log::Info("ShowInter splash");
    // The empty function means no step before showing; ShowLoaded_ tests for that.
    ShowLoaded_({});
}

void InterstitialSplashAd::OnAdClosed_() {
    LoadAd();
    engine::Log::Info("Interstitial ad full screen content closed.");
}
