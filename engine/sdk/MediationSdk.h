#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Engine.h"
#include "engine/sdk/BannerPosition.h"
#include "engine/sdk/MediationAdEvents.h"
#include "engine/sdk/MediationAdFormat.h"
#include "engine/sdk/ViewAdState.h"

namespace engine::sdk {

class AdDisplay;
class AnswerQueue;
class SdkConfig;

/// The simulated ad-mediation SDK: app-open, interstitial, rewarded, banner and medium-rectangle ads, loaded
/// with the settings' latency and fill, shown on the AdDisplay, every notification delivered through the
/// AnswerQueue. Offline (Reachability) every load fails with NoNetwork.
///
/// Full-screen ads: Load, then loaded or loadFailed; IsReady; Show, then displayed and revenuePaid, clicked
/// if the player clicks, rewardReceived if a rewarded ad was watched to its end, and hidden when it closes;
/// or displayFailed (not ready, another ad on screen, or the settings' failToDisplay). Showing uses the ad up.
/// Banners and medium rectangles load when created and pay revenue at each impression: the first moment they
/// are both loaded and shown after being hidden or loaded.
class MediationSdk : public EngineService {
public:
    struct Configuration {
        bool isSuccessfullyInitialized = true;
    };

    explicit MediationSdk(Engine& engine);
    static MediationSdk& Current() { return Engine::Current().GetService<MediationSdk>(); }

    // --- Start-up ----------------------------------------------------------------------------
    /// Kept for the SDK; logs and records only ever show MaskSecret of it.
    void SetSdkKey(std::string key);
    bool HasSdkKey() const { return !sdkKey_.empty(); }
    std::string MaskedSdkKey() const;
    /// Answers with `initialized` after the settings' initLatency; again if called once initialised.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    CallbackList<const Configuration&>& Initialized() { return initializedEvent_; }

    // --- Full-screen formats -----------------------------------------------------------------
    /// ArgumentException for a banner or medium-rectangle format.
    void Load(MediationAdFormat format, const std::string& adUnitId);
    bool IsReady(MediationAdFormat format, const std::string& adUnitId) const;
    void Show(MediationAdFormat format, const std::string& adUnitId, const std::string& placement = {});

    void LoadAppOpenAd(const std::string& id) { Load(MediationAdFormat::AppOpen, id); }
    bool IsAppOpenAdReady(const std::string& id) const { return IsReady(MediationAdFormat::AppOpen, id); }
    void ShowAppOpenAd(const std::string& id) { Show(MediationAdFormat::AppOpen, id); }
    void LoadInterstitial(const std::string& id) { Load(MediationAdFormat::Interstitial, id); }
    bool IsInterstitialReady(const std::string& id) const { return IsReady(MediationAdFormat::Interstitial, id); }
    void ShowInterstitial(const std::string& id, const std::string& placement = {}) {
        Show(MediationAdFormat::Interstitial, id, placement);
    }
    void LoadRewardedAd(const std::string& id) { Load(MediationAdFormat::Rewarded, id); }
    bool IsRewardedAdReady(const std::string& id) const { return IsReady(MediationAdFormat::Rewarded, id); }
    void ShowRewardedAd(const std::string& id, const std::string& placement = {}) {
        Show(MediationAdFormat::Rewarded, id, placement);
    }

    // --- Banners and medium rectangles -------------------------------------------------------
    /// Creates the banner hidden and starts its load; creating it again only moves it.
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
    void ShowBanner(const std::string& adUnitId) { SetShown(MediationAdFormat::Banner, adUnitId, true); }
    void HideBanner(const std::string& adUnitId) { SetShown(MediationAdFormat::Banner, adUnitId, false); }
    void DestroyBanner(const std::string& adUnitId) { DestroyView(MediationAdFormat::Banner, adUnitId); }
    /// Creates the medium rectangle hidden with its top-left corner at (x, y) density-independent units.
    void CreateMRec(const std::string& adUnitId, float xDp, float yDp);
    void ShowMRec(const std::string& adUnitId) { SetShown(MediationAdFormat::MRec, adUnitId, true); }
    void HideMRec(const std::string& adUnitId) { SetShown(MediationAdFormat::MRec, adUnitId, false); }
    void DestroyMRec(const std::string& adUnitId) { DestroyView(MediationAdFormat::MRec, adUnitId); }
    /// The banner or medium rectangle of that unit, or none.
    const ViewAdState* FindViewAd(MediationAdFormat format, const std::string& adUnitId) const;
    /// Every banner and medium rectangle, for a renderer.
    std::vector<ViewAdState> ViewAds() const;

    /// Pixels per density-independent unit.
    float ScreenDensity() const;

    // --- Notifications -----------------------------------------------------------------------
    MediationAdEvents& Events(MediationAdFormat format) { return events_[static_cast<size_t>(format)]; }
    MediationAdEvents& AppOpen() { return Events(MediationAdFormat::AppOpen); }
    MediationAdEvents& Interstitial() { return Events(MediationAdFormat::Interstitial); }
    MediationAdEvents& Rewarded() { return Events(MediationAdFormat::Rewarded); }
    MediationAdEvents& Banner() { return Events(MediationAdFormat::Banner); }
    MediationAdEvents& MRec() { return Events(MediationAdFormat::MRec); }

private:
    struct FullScreenUnit {
        bool loading = false;
        bool ready = false;
        MediationAdInfo info;
    };
    struct ViewUnit {
        ViewAdState state;
        bool loading = false;
        bool impressed = false;
    };
    using Key = std::pair<MediationAdFormat, std::string>;

    /// The outcome of a load, decided when it is asked for; none when it fills.
    bool DecideLoad(double fillRate, int32_t errorCode, MediationError& error) const;
    MediationAdInfo MakeInfo(MediationAdFormat format, const std::string& adUnitId, double revenue) const;
    void FailDisplay(MediationAdFormat format, const std::string& adUnitId, MediationErrorCode code,
                     std::string message);
    void LoadView(MediationAdFormat format, const std::string& adUnitId);
    void SetShown(MediationAdFormat format, const std::string& adUnitId, bool shown);
    void DestroyView(MediationAdFormat format, const std::string& adUnitId);
    void Impress(const Key& key);
    ViewUnit* FindView(MediationAdFormat format, const std::string& adUnitId);
    void Post(double latency, std::function<void()> answer);

    Engine& engine_;
    SdkConfig& config_;
    AnswerQueue& queue_;
    AdDisplay& display_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    CallbackList<const Configuration&> initializedEvent_;
    MediationAdEvents events_[5];
    std::map<Key, FullScreenUnit> fullScreen_;
    std::map<Key, ViewUnit> views_;
};

} // namespace engine::sdk
