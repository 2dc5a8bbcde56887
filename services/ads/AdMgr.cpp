/*
 * Gates the game's ad requests, passes those that qualify to a provider, and turns the provider's
 * notifications back into the callers' callbacks. Creation claims the static instance and then
 * builds the provider with lambdas bound to this object. A request stores its callback in a slot
 * for its format before asking for the show, and the provider reaches that slot later through the
 * matching handler. The last-ad time and the spacing are static, shared by all formats and open to
 * other code.
 */
#include "services/ads/AdMgr.h"

#include <exception>

#include "engine/base/Exception.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "services/ads/AdConfig.h"
#include "services/ads/ApplovinAds.h"
#include "services/ads/GoogleAdmobManager.h"
#include "services/ads/RootManager.h"
#include "services/analytics/AdRevenueReport.h"

using Dev::Scripts::AdsLib::AdRevenueReport;
using engine::sdk::MediationAdInfo;

namespace {

// The local static runs its initializer once, so the constant below and every constructor can call
// this while the reset hook is registered a single time.
void RegisterReset() {
    static const bool registered = [] {
        engine::StaticReset::Register([] {
            AdMgr::SetTimeShowAd(-1.0f);
            AdMgr::SetTimeDelayAds(0);
        });
        return true;
    }();
    (void)registered;
}

// The facade's statics are also reset when no facade was made in a test.
[[maybe_unused]] const bool kResetAtStart = (RegisterReset(), true);

float Now() {
    return static_cast<float>(engine::Engine::Current().GameTime());
}

} // namespace

AdMgr::AdMgr() {
    RegisterReset();
    static const bool registered = [] {
        // Registered from a member because m_Instance is private and out of reach of the free
        // function above.
        engine::StaticReset::Register([] { m_Instance.Reset(); });
        return true;
    }();
    (void)registered;
}

AdMgr::~AdMgr() = default;

void AdMgr::OnCreate() {
    if (!m_Instance) {
        m_Instance = this;
    } else if (m_Instance.Get() != this) {
        // A duplicate leaves before OnInit, so it never builds a second provider.
        engine::DestroyImmediate(&GetGameObject());
        return;
    }
    engine::KeepAlive(GetGameObject());
    // Runs after m_Instance is set, because the provider's SDK-ready handler looks the facade up
    // through Instance().
    OnInit({});
}

void AdMgr::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving facade.
    if (m_Instance.Get() == this) {
        m_Instance.Reset();
    }
}

void AdMgr::OnInit(Callback callBack) {
    (void)callBack;
    _onRevenuePaid = [this](const MediationAdInfo& adInfo) { RelayRevenue_(adInfo); };
    AdConfig* config = engine::Engine::Current().LoadAsset<AdConfig>(AdConfig::ResourceName);
    if (!config) {
        // An authoring error: the facade stays without a provider.
        throw engine::MissingReferenceException("The resource \"AdConfig\" is not registered");
    }
    // Replaces any spacing set before this object was created.
    _timeDelayAds = config->AdDelay();
    _ad = std::make_unique<ApplovinAds>();
    _ad->OnInit(
        false, [this] { OnAppOpen(); }, [this] { OnInter(); }, [this] { OnRewardSuccess(); },
        [this] { OnRewardFail(); }, _onRevenuePaid, nullptr);
}

// The result is callable even when `callback` is empty, so the time is still recorded. It is read
// when the ad ends, not when it was requested, so the spacing counts from the end.
AdMgr::Callback AdMgr::ThenStamp_(Callback callback) {
    return [callback = std::move(callback)] {
        if (callback) {
            callback();
        }
        _timeShowAd = Now();
    };
}

// --- Requests ---------------------------------------------------------------------------------------------------

void AdMgr::OnInterstitialView(Callback onShowAdCompleted) {
    RootManager& root = *RootManager::Instance;
    if (!root.isShowAds || !root.isCapInter) {
        return;
    }
    // A negative stamp means no ad yet, so the request is due at once. With a stamp of 100 and a
    // spacing of 30, a request at 130 is refused and one at 130.5 passes.
    const bool due = _timeShowAd < 0 || Now() > _timeShowAd + static_cast<float>(_timeDelayAds);
    if (!_ad || !due) {
        if (onShowAdCompleted) {
            onShowAdCompleted();
        }
        return;
    }
    if (_ad->IsInterReady()) {
        _onInter = ThenStamp_(std::move(onShowAdCompleted));
        // Cleared before the show, since a full-screen ad can pause the app and its return would
        // make OnApplicationPause request an app-open ad. The provider sets it again when the ad
        // is hidden.
        root.isShowAoA = false;
        _ad->OnShowInter();
        return;
    }
    // The fallback stamps the time itself when its ad closes; the caller hears nothing on this path.
    root.isShowAoA = false;
    GoogleAdmobManager::Instance->ShowInter();
}

void AdMgr::OnRewardView(Callback onRewardSuccess, Callback onRewardFail) {
    RootManager& root = *RootManager::Instance;
    if (!root.isShowAds) {
        return;
    }
    // Also covers a null provider, which is what allows `_ad` to be dereferenced below.
    if (!IsRewardReady()) {
        if (onRewardFail) {
            onRewardFail();
        }
        return;
    }
    root.isShowAoA = false;
    _onRewardSuccess = std::move(onRewardSuccess);
    _onRewardFail = std::move(onRewardFail);
    _ad->OnShowReward();
}

void AdMgr::ShowAdIfReady(Callback onHiddentAppOpenAds) {
    RootManager& root = *RootManager::Instance;
    // No spacing is checked for app-open ads, yet their end is stamped, so one of them postpones
    // the next interstitial.
    if (!root.isShowAoA || !root.isShowAds) {
        return;
    }
    if (_ad && _ad->IsAppOpenAdsReady()) {
        _onOpenAd = ThenStamp_(std::move(onHiddentAppOpenAds));
        _ad->OnShowAppOpenAds();
        return;
    }
    if (onHiddentAppOpenAds) {
        onHiddentAppOpenAds();
    }
}

void AdMgr::OnApplicationPause(bool paused) {
    if (!paused) {
        ShowAdIfReady({});
    }
}

bool AdMgr::IsRewardReady() const {
    return _ad && _ad->IsRewardReady();
}

bool AdMgr::IsAppOpenAdsReady() const {
    return _ad && _ad->IsAppOpenAdsReady();
}

void AdMgr::SetOnBannerView(bool value) {
    if (!_ad) {
        return;
    }
    value ? _ad->OnShowBanner() : _ad->OnHideBanner();
}

void AdMgr::SetOnMrec(bool value) {
    if (!_ad) {
        return;
    }
    value ? _ad->OnShowMrec() : _ad->OnHideMrec();
}

void AdMgr::CallDeLayAction(float seconds, Callback callback) {
    StartRoutine(DelayAction(seconds, std::move(callback)));
}

// The parameters are taken by value and so live in the coroutine frame; a reference could dangle
// once the routine suspends.
engine::Routine AdMgr::DelayAction(float seconds, Callback callback) {
    co_await engine::WaitSeconds(seconds);
    if (callback) {
        callback();
    }
}

// --- What the provider calls ------------------------------------------------------------------------------------

void AdMgr::OnAppOpen() {
    if (_onOpenAd) {
        _onOpenAd();
    }
}

// Reached both when the ad closes and when it fails to display, so the waiting caller resumes
// either way.
void AdMgr::OnInter() {
    if (_onInter) {
        _onInter();
    }
}

void AdMgr::OnRewardSuccess() {
    if (_onRewardSuccess) {
        _onRewardSuccess();
    }
}

void AdMgr::OnRewardFail() {
    if (_onRewardFail) {
        _onRewardFail();
    }
}

void AdMgr::OnTrackRevenueAdjust(const MediationAdInfo& adInfo) {
    engine::sdk::AttributionSdk::Current().TrackAdRevenue(AdRevenueReport::MediationRecord(adInfo));
}

void AdMgr::RelayRevenue_(const MediationAdInfo& adInfo) {
    OnTrackRevenueAdjust(adInfo);
    try {
        engine::sdk::AnalyticsSdk::Current().LogEvent(AdRevenueReport::EventName,
                                                      AdRevenueReport::MediationParameters(adInfo));
    } catch (const std::exception&) {
        // Revenue reporting never fails an ad.
    }
}
