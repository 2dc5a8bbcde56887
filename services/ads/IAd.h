#pragma once
#include <functional>

#include "engine/sdk/MediationAdInfo.h"

/// An ad provider as the ad facade sees it. The callbacks handed to OnInit run when the provider's ads end:
/// app-open closed, interstitial closed, reward earned, reward failed, and revenue paid with the mediation
/// SDK's information about the ad.
class IAd {
public:
    using Callback = std::function<void()>;
    using RevenueCallback = std::function<void(const engine::sdk::MediationAdInfo&)>;

    virtual ~IAd() = default;

    virtual void OnInit(bool isremoveads, Callback onAppOpenAd, Callback onInter, Callback onRewardSuccess,
                        Callback onRewardFail, RevenueCallback onRevenuePaid, Callback onCompleteInitAd) = 0;
    virtual bool IsRewardReady() = 0;
    virtual bool IsInterReady() = 0;
    virtual void OnShowInter() = 0;
    virtual void OnShowBanner() = 0;
    virtual void OnShowMrec() = 0;
    virtual void OnShowReward() = 0;
    virtual void OnShowAppOpenAds() = 0;
    virtual void OnHideBanner() = 0;
    virtual void OnHideMrec() = 0;
    virtual bool IsAppOpenAdsReady() = 0;
};
