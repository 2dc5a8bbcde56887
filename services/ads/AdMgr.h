#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/sdk/MediationAdInfo.h"
#include "services/ads/IAd.h"

/// The game's one entry to advertising: interstitial, rewarded and app-open requests with pacing and
/// fallback, the banner and medium-rectangle switches, and the relay of ad revenue to attribution and
/// analytics. Kept alive across scene loads; a later duplicate destroys its own object at creation.
class AdMgr : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    /// The registered facade, or none.
    static engine::Ref<AdMgr> Instance() { return m_Instance; }

    /// Game time (seconds) at which the last interstitial or app-open ad ended, or the time the game set;
    /// negative while there has been none.
    inline static float _timeShowAd = -1.0f;
    /// Minimum spacing between interstitials, in seconds.
    inline static int32_t _timeDelayAds = 0;

    static float TimeShowAd() { return _timeShowAd; }
    static void SetTimeShowAd(float seconds) { _timeShowAd = seconds; }
    static int32_t TimeDelayAds() { return _timeDelayAds; }
    static void SetTimeDelayAds(int32_t seconds) { _timeDelayAds = seconds; }

    AdMgr();
    ~AdMgr() override;

    /// Interstitial request. Callers of the game pass an empty callback.
    void OnInterstitialView(Callback onShowAdCompleted);
    /// Rewarded request: `onRewardSuccess` when the reward is earned, `onRewardFail` when no ad is ready or
    /// the ad fails to display; neither when the ad is closed without a reward or ads are off.
    void OnRewardView(Callback onRewardSuccess, Callback onRewardFail);
    /// App-open request; the return from the background makes one with no callback.
    void ShowAdIfReady(Callback onHiddentAppOpenAds);

    /// False without a provider.
    bool IsRewardReady() const;
    bool IsAppOpenAdsReady() const;
    /// True shows the banner, false hides it; nothing without a provider.
    void SetOnBannerView(bool value);
    /// True shows the medium-rectangle ad, false hides it; nothing without a provider.
    void SetOnMrec(bool value);

    /// Runs `callback` (if set) after `seconds` of game time, as a routine on this component.
    void CallDeLayAction(float seconds, Callback callback);
    engine::Routine DelayAction(float seconds, Callback callback);

    /// The set-up run at creation; its argument is not used.
    void OnInit(Callback callBack);

    // What the provider calls when its ads end.
    void OnAppOpen();
    void OnInter();
    void OnRewardSuccess();
    void OnRewardFail();
    /// Sends the attribution ad-revenue record of a mediation ad.
    void OnTrackRevenueAdjust(const engine::sdk::MediationAdInfo& adInfo);

    /// The provider, or none when the set-up did not get that far.
    IAd* Provider() const { return _ad.get(); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    inline static engine::Ref<AdMgr> m_Instance;

    /// Stamps `_timeShowAd` with the game time after `callback`.
    static Callback ThenStamp_(Callback callback);
    void RelayRevenue_(const engine::sdk::MediationAdInfo& adInfo);

    std::unique_ptr<IAd> _ad;
    Callback _onInter;
    Callback _onOpenAd;
    Callback _onRewardSuccess;
    Callback _onRewardFail;
    IAd::RevenueCallback _onRevenuePaid;
};
