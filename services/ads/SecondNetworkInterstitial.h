#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/sdk/AdValue.h"
#include "engine/sdk/NetworkAdError.h"
#include "engine/sdk/NetworkInterstitialAd.h"

class AdConfig;

/// What the fallback and the splash interstitial share: one interstitial of the second network at a time,
/// loaded with the class's ad unit from "AdConfig", its notifications logged and reported (paid amounts as
/// "ad_impression" and attribution records, impressions and clicks as events through HandleFireBase).
class SecondNetworkInterstitial : public engine::Behaviour {
public:
    ~SecondNetworkInterstitial() override;

    /// Destroys the held interstitial, then requests a new one.
    void LoadAd();
    void DestroyAd();
    void LogResponseInfo();
    /// Reports a paid impression under `name` (the ad unit name and format of "ad_impression"); without paid
    /// data only an error is logged.
    void OnPaidEventBanner(const std::string& name, const engine::sdk::AdValue* adValue);

    /// An interstitial is held (loaded, whether or not it can still show).
    bool HasAd() const { return interstitialAd_ != nullptr; }

    /// Silences the held interstitial: its notifications must not reach a destroyed component.
    void OnDestroy() override;

protected:
    struct Names {
        /// The AdConfig accessor of the class's ad unit.
        const std::string& (AdConfig::*adUnit)() const;
        const char* paidName;
        const char* impressionEvent;
        const char* clickEvent;
    };
    explicit SecondNetworkInterstitial(Names names) : names_(names) {}

    /// The shared part of ShowInter: shows the held interstitial, running `beforeShow` (if set) first, or logs
    /// that none is ready.
    void ShowLoaded_(const std::function<void()>& beforeShow);
    /// The class's own steps when its interstitial has closed.
    virtual void OnAdClosed_() = 0;

private:
    void OnLoaded_(std::unique_ptr<engine::sdk::NetworkInterstitialAd> ad,
                   std::optional<engine::sdk::NetworkAdError> error);
    void RegisterHandlers_(engine::sdk::NetworkInterstitialAd& ad);
    /// Lets go of the held interstitial without freeing it: its own notification may be the caller.
    void Retire_();

    Names names_;
    std::unique_ptr<engine::sdk::NetworkInterstitialAd> interstitialAd_;
    std::unique_ptr<engine::sdk::NetworkInterstitialAd> retiredAd_;
};
