#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/CallbackList.h"
#include "services/ads/IAd.h"

namespace engine::sdk {
class MediationSdk;
}

/// The ad provider over the ad-mediation SDK: starts it, loads app-open, interstitial, rewarded, banner and
/// medium-rectangle ads, reloads failed full-screen loads with an exponential back-off, shows ads on request
/// and relays the SDK's notifications to the facade's callbacks. Its delayed steps run on the ad facade's
/// component, so the facade must exist while it works.
class ApplovinAds : public IAd {
public:
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    std::string AppOpenAdUnitId;
    std::string MrecAdUnitId;
    /// A full-screen ad has been asked to show and has neither closed nor failed to display.
    bool isShowingAds = false;
    /// Consecutive load failures per format.
    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    int32_t appopenRetryAttempt = 0;

    ApplovinAds() = default;
    /// Stops listening to the SDK, which outlives the provider.
    ~ApplovinAds() override;
    ApplovinAds(const ApplovinAds&) = delete;
    ApplovinAds& operator=(const ApplovinAds&) = delete;

    void OnInit(bool isremoveads, Callback onAppOpenAd, Callback onInter, Callback onRewardSuccess,
                Callback onRewardFail, RevenueCallback onRevenuePaid, Callback onCompleteInitAd) override;
    bool IsRewardReady() override;
    bool IsInterReady() override;
    void OnShowInter() override;
    void OnShowBanner() override;
    void OnShowMrec() override;
    void OnShowReward() override;
    void OnShowAppOpenAds() override;
    void OnHideBanner() override;
    void OnHideMrec() override;
    bool IsAppOpenAdsReady() override;

    void LoadInterstitial();
    /// Loads unless a rewarded ad is already ready.
    void LoadRewardedAd();
    void LoadAppOpenAd();
    /// Creates the medium-rectangle ad against the right edge of the safe area, 150 pixels up.
    void SetMRec();

    void InitializeAppOpenAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeMRecAds();

private:
    void OnSdkInitialized_();
    /// Counts the failure and reloads through `load` after the back-off delay.
    void RetryLater_(int32_t& attempt, void (ApplovinAds::*load)());
    void Relay_(const engine::sdk::MediationAdInfo& adInfo);
    static void SendEvent_(const char* name);
    /// Adds a listener to one of the SDK's lists and remembers it for the destructor.
    template <class... Args>
    void Listen_(engine::CallbackList<Args...>& list, std::type_identity_t<std::function<void(Args...)>> fn);

    bool isRemoveAds_ = false;
    Callback onAppOpenAd_;
    Callback onInter_;
    Callback onRewardSuccess_;
    Callback onRewardFail_;
    RevenueCallback onRevenuePaid_;
    engine::sdk::MediationSdk* sdk_ = nullptr;
    std::vector<std::function<void()>> unsubscribe_;
};
