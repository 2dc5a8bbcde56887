#pragma once
#include "engine/core/Ref.h"
#include "services/ads/SecondNetworkInterstitial.h"

/// The splash interstitial of the second network, shown once by the start scene's loading bar. It obeys no
/// switch and no pacing, and lives only as long as its scene.
class InterstitialSplashAd : public SecondNetworkInterstitial {
public:
    /// The last instance created, or none.
    inline static engine::Ref<InterstitialSplashAd> Instance;

    InterstitialSplashAd();

    /// Shows the loaded splash interstitial, whatever the ad switches say.
    void ShowInter();

    void OnCreate() override;
    void OnStart() override;

protected:
    void OnAdClosed_() override;
};
