/*
 * Drives the mediation SDK for five ad formats and reports results through the callbacks given at
 * set-up. OnInit reads the unit ids, hooks the SDK's ready notice and starts it; the ready handler
 * then runs the Initialize methods, which subscribe their listeners before asking for the first
 * ad. From then on the full-screen formats keep themselves supplied: a hidden or failed show
 * clears isShowingAds and loads the next ad, and a failed load is retried later. Most listeners
 * capture this object, so subscriptions go through Listen_, which records how to undo them.
 */
#include "services/ads/ApplovinAds.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exception.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/MediationSdk.h"
#include "engine/ui/Screen.h"
#include "services/ads/AdConfig.h"
#include "services/ads/AdMgr.h"
#include "services/ads/GameData.h"
#include "services/ads/RootManager.h"

using engine::sdk::MediationAdInfo;
using engine::sdk::MediationError;
using engine::sdk::MediationSdk;

namespace {

MediationSdk& Sdk() {
    return MediationSdk::Current();
}

/// 2, 4, 8, 16, 32, then 64 seconds for every further failure.
float RetryDelay(int32_t attempt) {
    // RetryLater_ counts before calling, so the first failure gives 2^1 = 2 seconds, while attempt
    // 9 is capped at 2^6 = 64.
    return static_cast<float>(std::pow(2.0, std::min(6, attempt)));
}

} // namespace

// The type_identity_t wrapper keeps `fn` out of template deduction: Args come from the list alone,
// and a lambda can then convert to std::function. Without it the calls with lambdas would not
// compile.
template <class... Args>
void ApplovinAds::Listen_(engine::CallbackList<Args...>& list, std::type_identity_t<std::function<void(Args...)>> fn) {
    engine::ListenerId id = list.AddListener(std::move(fn));
    // Holds the list by reference, so the entry may run only while the SDK that owns the list
    // exists; the destructor checks that first.
    unsubscribe_.push_back([&list, id] { list.RemoveListener(id); });
}

ApplovinAds::~ApplovinAds() {
    // The SDK is a service of the engine and may hear of ads after this provider is gone; once the engine has
    // released the SDK there is nothing left to unhook.
    engine::Engine* eng = engine::Engine::TryCurrent();
    // Covers three cases: OnInit never reached the SDK, the engine is gone, or the engine now
    // holds a different SDK object. In the last two the recorded list references may no longer be
    // valid, so they must not be used.
    if (!sdk_ || !eng || eng->FindService<MediationSdk>() != sdk_) {
        return;
    }
    for (auto& unsubscribe : unsubscribe_) {
        unsubscribe();
    }
}

void ApplovinAds::OnInit(bool isremoveads, Callback onAppOpenAd, Callback onInter, Callback onRewardSuccess,
                         Callback onRewardFail, RevenueCallback onRevenuePaid, Callback onCompleteInitAd) {
    // The callbacks are stored before the SDK starts, so a notice raised during start-up already
    // finds them.
    isRemoveAds_ = isremoveads;
    onAppOpenAd_ = std::move(onAppOpenAd);
    onInter_ = std::move(onInter);
    onRewardSuccess_ = std::move(onRewardSuccess);
    onRewardFail_ = std::move(onRewardFail);
    onRevenuePaid_ = std::move(onRevenuePaid);

    AdConfig* config = engine::Engine::Current().LoadAsset<AdConfig>(AdConfig::ResourceName);
    if (!config) {
        throw engine::MissingReferenceException("The resource \"AdConfig\" is not registered");
    }
    config->OnChangeAdsConfig(BannerAdUnitId, InterstitialAdUnitId, RewardedAdUnitId, AppOpenAdUnitId, MrecAdUnitId,
                              MaxSdkKey);

    sdk_ = &Sdk();
    // Subscribed before InitializeSdk, so a ready notice raised inside that call is not missed.
    // The key is likewise set before the start.
    Listen_(sdk_->Initialized(), [this](const MediationSdk::Configuration&) { OnSdkInitialized_(); });
    sdk_->SetSdkKey(MaxSdkKey);
    sdk_->InitializeSdk();
    // Does not wait for the SDK.
    if (onCompleteInitAd) {
        onCompleteInitAd();
    }
}

void ApplovinAds::OnSdkInitialized_() {
    // With ads removed only rewarded ads are prepared, and without the delay used below.
    if (isRemoveAds_) {
        InitializeRewardedAds();
        return;
    }
    InitializeAppOpenAds();
    // App-open loading starts at once; the other four formats follow after 3 seconds of game time
    // on the facade's component.
    AdMgr::Instance()->CallDeLayAction(3.0f, [this] {
        InitializeInterstitialAds();
        InitializeBannerAds();
        InitializeMRecAds();
        InitializeRewardedAds();
    });
}

// --- Set-up per format ------------------------------------------------------------------------------------------

void ApplovinAds::InitializeAppOpenAds() {
    auto& events = Sdk().AppOpen();
    // Closing and failing to display end an app-open ad in the same way. The two listeners each
    // hold a copy, because this local is gone when the method returns.
    auto ended = [this] {
        // Cleared before the callback, so a callback that asks IsAppOpenAdsReady is not told that
        // an ad is still showing.
        isShowingAds = false;
        if (onAppOpenAd_) {
            onAppOpenAd_();
        }
        LoadAppOpenAd();
    };
    Listen_(events.revenuePaid, [this](const MediationAdInfo& info) { Relay_(info); });
    Listen_(events.hidden, [ended](const MediationAdInfo&) { ended(); });
    Listen_(events.displayFailed, [ended](const MediationError&) { ended(); });
    // A successful load ends the run of failures, so the next failure waits 2 seconds again.
    Listen_(events.loaded, [this](const MediationAdInfo&) { appopenRetryAttempt = 0; });
    Listen_(events.loadFailed,
            [this](const MediationError&) { RetryLater_(appopenRetryAttempt, &ApplovinAds::LoadAppOpenAd); });
    LoadAppOpenAd();
}

void ApplovinAds::InitializeInterstitialAds() {
    auto& events = Sdk().Interstitial();
    Listen_(events.loaded, [this](const MediationAdInfo&) {
        interstitialRetryAttempt = 0;
        SendEvent_("Inter_ads_Show");
    });
    // A failed load is not reported to the facade; it only schedules another try. The facade hears
    // of failed displays.
    Listen_(events.loadFailed,
            [this](const MediationError&) { RetryLater_(interstitialRetryAttempt, &ApplovinAds::LoadInterstitial); });
    Listen_(events.displayFailed, [this](const MediationError&) {
        isShowingAds = false;
        if (onInter_) {
            onInter_();
        }
        LoadInterstitial();
    });
    Listen_(events.hidden, [this](const MediationAdInfo&) {
        isShowingAds = false;
        if (onInter_) {
            onInter_();
        }
        LoadInterstitial();
        // Gives back the permission for app-open ads that the facade withdrew before this show.
        RootManager::Instance->isShowAoA = true;
        SendEvent_("Inter_ads_Complete");
    });
    Listen_(events.revenuePaid, [this](const MediationAdInfo& info) { Relay_(info); });
    LoadInterstitial();
}

void ApplovinAds::InitializeRewardedAds() {
    auto& events = Sdk().Rewarded();
    Listen_(events.loaded, [this](const MediationAdInfo&) {
        rewardedRetryAttempt = 0;
        SendEvent_("Reward_Ads_Request");
    });
    Listen_(events.loadFailed,
            [this](const MediationError&) { RetryLater_(rewardedRetryAttempt, &ApplovinAds::LoadRewardedAd); });
    Listen_(events.displayFailed, [this](const MediationError&) {
        isShowingAds = false;
        if (onRewardFail_) {
            onRewardFail_();
        }
        LoadRewardedAd();
    });
    Listen_(events.hidden, [this](const MediationAdInfo&) {
        isShowingAds = false;
        LoadRewardedAd();
        RootManager::Instance->isShowAoA = true;
        SendEvent_("Reward_Ads_complete");
    });
    // Earning the reward arrives as its own notice, apart from `hidden`, so an ad closed early
    // runs neither reward callback.
    Listen_(events.rewardReceived, [this](const engine::sdk::MediationReward&) {
        if (onRewardSuccess_) {
            onRewardSuccess_();
        }
    });
    Listen_(events.revenuePaid, [this](const MediationAdInfo& info) { Relay_(info); });
    LoadRewardedAd();
}

void ApplovinAds::InitializeBannerAds() {
    auto& events = Sdk().Banner();
    Listen_(events.revenuePaid, [this](const MediationAdInfo& info) { Relay_(info); });
    Listen_(events.clicked, [](const MediationAdInfo&) { SendEvent_("Banner_Ads_Click"); });
    // A failed banner load is only logged; unlike the full-screen formats, it schedules no retry
    // here.
    Listen_(events.loadFailed, [](const MediationError& error) {
        engine::Log::Info("Banner ad failed to load with error code: " + error.CodeName());
    });
    Sdk().CreateBanner(BannerAdUnitId, engine::sdk::BannerPosition::BottomCenter);
    Sdk().SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "true");
    // An alpha of 0 leaves the area behind the banner transparent.
    Sdk().SetBannerBackgroundColor(BannerAdUnitId, engine::Color(0, 0, 0, 0));
}

void ApplovinAds::InitializeMRecAds() {
    auto& events = Sdk().MRec();
    Listen_(events.loaded, [](const MediationAdInfo&) { SendEvent_("Mrec_Ads_Request"); });
    Listen_(events.clicked, [](const MediationAdInfo&) { SendEvent_("Mrec_Ads_Click"); });
    Listen_(events.revenuePaid, [this](const MediationAdInfo& info) { Relay_(info); });
    SetMRec();
}

// --- Loads ------------------------------------------------------------------------------------------------------

void ApplovinAds::LoadInterstitial() {
    Sdk().LoadInterstitial(InterstitialAdUnitId);
}

void ApplovinAds::LoadRewardedAd() {
    // Skips the request while an ad is in stock, so repeated calls are harmless.
    if (!Sdk().IsRewardedAdReady(RewardedAdUnitId)) {
        Sdk().LoadRewardedAd(RewardedAdUnitId);
    }
}

void ApplovinAds::LoadAppOpenAd() {
    Sdk().LoadAppOpenAd(AppOpenAdUnitId);
}

// One routine serves three formats: the counter comes by reference so that the format's own field
// grows, and the member pointer says which load to repeat.
void ApplovinAds::RetryLater_(int32_t& attempt, void (ApplovinAds::*load)()) {
    attempt += 1;
    const float delay = RetryDelay(attempt);
    try {
        AdMgr::Instance()->CallDeLayAction(delay, [this, load] { (this->*load)(); });
    } catch (const std::exception&) {
        // Without the facade there is nowhere to wait: this format stays unloaded.
    }
}

void ApplovinAds::SetMRec() {
    const engine::Screen& screen = engine::Screen::Current();
    // Pixels per density-independent unit, with 160 dpi as 1. A screen that reports no dpi falls
    // back to the SDK's own density.
    const float d = screen.Dpi() > 0 ? screen.Dpi() / 160.0f : Sdk().ScreenDensity();
    const engine::Rect safe = screen.SafeArea();
    const float width = static_cast<float>(screen.Width());
    // Keeps a 300 x 250 unit box inside the safe area. On a 1080 pixel wide screen at 480 dpi with
    // a full-width safe area, d is 3: the wanted 1080 - 450 = 630 is clamped to 1080 - 900 = 180.
    const float x = engine::Mathf::Clamp(width - 150.0f * d, safe.xMin(), safe.xMax() - 300.0f * d);
    const float y = engine::Mathf::Clamp(150.0f, safe.yMin(), safe.yMax() - 250.0f * d);
    // The SDK is given density-independent units: 180 pixels at d = 3 become 60, and 60 + 300 =
    // 360 is the full width of that screen.
    Sdk().CreateMRec(MrecAdUnitId, x / d, y / d);
}

// --- Readiness and shows ----------------------------------------------------------------------------------------

bool ApplovinAds::IsRewardReady() {
    return Sdk().IsRewardedAdReady(RewardedAdUnitId);
}

bool ApplovinAds::IsInterReady() {
    return Sdk().IsInterstitialReady(InterstitialAdUnitId);
}

bool ApplovinAds::IsAppOpenAdsReady() {
    // The flag is shared by the full-screen formats, so an app-open ad is not offered while an
    // interstitial or rewarded ad is up.
    return !isShowingAds && Sdk().IsAppOpenAdReady(AppOpenAdUnitId);
}

void ApplovinAds::OnShowInter() {
    // Set even when the stored flag suppresses the show: app-open ads then stay unavailable.
    isShowingAds = true;
    if (Dev::Scripts::Full_Ads::GameData::NoAds() == 0) {
        Sdk().ShowInterstitial(InterstitialAdUnitId);
    }
}

// The stored NoAds flag is not consulted here, so a rewarded ad is requested whatever its value.
void ApplovinAds::OnShowReward() {
    isShowingAds = true;
    Sdk().ShowRewardedAd(RewardedAdUnitId);
}

void ApplovinAds::OnShowAppOpenAds() {
    isShowingAds = true;
    if (Dev::Scripts::Full_Ads::GameData::NoAds() == 0) {
        Sdk().ShowAppOpenAd(AppOpenAdUnitId);
    }
}

void ApplovinAds::OnShowBanner() {
    if (RootManager::Instance->isShowAds) {
        Sdk().ShowBanner(BannerAdUnitId);
    }
}

void ApplovinAds::OnShowMrec() {
    if (RootManager::Instance->isShowAds) {
        Sdk().ShowMRec(MrecAdUnitId);
    }
}

// Hiding does not look at isShowAds, so a banner already on screen can still be taken down after
// ads are switched off.
void ApplovinAds::OnHideBanner() {
    Sdk().HideBanner(BannerAdUnitId);
}

void ApplovinAds::OnHideMrec() {
    Sdk().HideMRec(MrecAdUnitId);
}

// --- Notifications ----------------------------------------------------------------------------------------------

void ApplovinAds::Relay_(const MediationAdInfo& adInfo) {
    if (onRevenuePaid_) {
        onRevenuePaid_(adInfo);
    }
}

// Static, so listeners that only log an event need not capture the provider.
void ApplovinAds::SendEvent_(const char* name) {
    engine::sdk::AnalyticsSdk::Current().LogEvent(name);
}
