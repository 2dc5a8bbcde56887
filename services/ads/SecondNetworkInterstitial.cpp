/*
 * Owns one interstitial through its whole life: request, arrival, event wiring, showing and
 * retirement. LoadAd sends the request, OnLoaded_ takes ownership of the answer and
 * RegisterHandlers_ routes its events to logs, analytics and the subclass's OnAdClosed_. Because a
 * new load often starts inside an event of the old ad, replaced ads are silenced and parked
 * instead of being freed on the spot.
 */
#include "services/ads/SecondNetworkInterstitial.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/FallbackAdNetwork.h"
#include "services/ads/AdConfig.h"
#include "services/analytics/AdRevenueReport.h"
#include "services/analytics/HandleFireBase.h"

using Dev::Scripts::AdsLib::AdRevenueReport;
using engine::sdk::NetworkAdError;
using engine::sdk::NetworkInterstitialAd;

SecondNetworkInterstitial::~SecondNetworkInterstitial() = default;

void SecondNetworkInterstitial::OnDestroy() {
    // The event handlers capture a plain this pointer, so the ad has to be destroyed before the
    // component goes.
    if (interstitialAd_) {
        interstitialAd_->Destroy();
    }
}

void SecondNetworkInterstitial::LoadAd() {
    if (interstitialAd_) {
        DestroyAd();
    }
    engine::Log::Info("Loading interstitial ad.");
    std::string adUnitId;
    if (AdConfig* config = engine::Engine::Current().LoadAsset<AdConfig>(AdConfig::ResourceName)) {
        // Calls the accessor the subclass passed in: AdmobInter for the fallback ad,
        // AdmobInterSplash for the splash ad.
        adUnitId = (config->*names_.adUnit)();
    }
    // The answer can arrive after this component is destroyed. The Ref then yields null and the ad
    // is freed with the callback's argument.
    engine::Ref<SecondNetworkInterstitial> self(this);
    engine::sdk::FallbackAdNetwork::Current().LoadInterstitial(
        adUnitId, engine::sdk::NetworkAdRequest{},
        [self](std::unique_ptr<NetworkInterstitialAd> ad, std::optional<NetworkAdError> error) {
            if (SecondNetworkInterstitial* target = self.Get()) {
                target->OnLoaded_(std::move(ad), std::move(error));
            }
        });
}

void SecondNetworkInterstitial::OnLoaded_(std::unique_ptr<NetworkInterstitialAd> ad,
                                          std::optional<NetworkAdError> error) {
    if (error) {
        engine::Log::Error("Interstitial ad failed to load an ad with error : " + error->ToString());
        return;
    }
    if (!ad) {
        engine::Log::Error("Unexpected error: Interstitial load event fired with null ad and null error.");
        return;
    }
    engine::Log::Info("Interstitial ad loaded with response : " + ad->ResponseInfoText());
    // LoadAd has already emptied the slot, so an ad found here came from another request that was
    // answered in between, for example when LoadAd was called twice.
    if (interstitialAd_) {
        Retire_();
    }
    interstitialAd_ = std::move(ad);
    RegisterHandlers_(*interstitialAd_);
}

void SecondNetworkInterstitial::RegisterHandlers_(NetworkInterstitialAd& ad) {
    auto& events = ad.Events();
    events.paid.AddListener([this](const engine::sdk::AdValue& value) { OnPaidEventBanner(names_.paidName, &value); });
    events.impressionRecorded.AddListener([this] {
        engine::Log::Info("Interstitial ad recorded an impression.");
        HandleFireBase::Instance->LogEventWithString(names_.impressionEvent);
    });
    events.clicked.AddListener([this] {
        engine::Log::Info("Interstitial ad was clicked.");
        HandleFireBase::Instance->LogEventWithString(names_.clickEvent);
    });
    events.fullScreenOpened.AddListener([] { engine::Log::Info("Interstitial ad full screen content opened."); });
    // The subclass typically calls LoadAd from here, while the closing ad is still delivering this
    // event.
    events.fullScreenClosed.AddListener([this] { OnAdClosed_(); });
    events.fullScreenFailed.AddListener([this](const NetworkAdError& error) {
        // LoadAd retires the failed ad but keeps the object, so this handler can go on to its log
        // line.
        LoadAd();
        engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    });
}

void SecondNetworkInterstitial::Retire_() {
    interstitialAd_->Destroy();
    // The move frees the ad retired before this one and leaves interstitialAd_ null, which HasAd
    // and LoadAd rely on. At most one retired ad is kept.
    retiredAd_ = std::move(interstitialAd_);
}

void SecondNetworkInterstitial::DestroyAd() {
    if (!interstitialAd_) {
        return;
    }
    engine::Log::Info("Destroying interstitial ad.");
    Retire_();
}

void SecondNetworkInterstitial::LogResponseInfo() {
    if (interstitialAd_) {
        engine::Log::Info(interstitialAd_->ResponseInfoText());
    }
}

void SecondNetworkInterstitial::ShowLoaded_(const std::function<void()>& beforeShow) {
    // A held ad may no longer be showable, so both conditions are tested before beforeShow can
    // change any state.
    if (!interstitialAd_ || !interstitialAd_->CanShow()) {
        engine::Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    if (beforeShow) {
        beforeShow();
    }
    engine::Log::Info("Showing interstitial ad.");
    interstitialAd_->Show();
}

void SecondNetworkInterstitial::OnPaidEventBanner(const std::string& name, const engine::sdk::AdValue* adValue) {
    if (!adValue) {
        engine::Log::Error("Banner ad: impression data is null!");
        return;
    }
    // The same converted amount goes to both services: 2,500,000 micro-units are reported as 2.5
    // in the event and in the attribution record.
    const double value = AdRevenueReport::NetworkValue(adValue->valueMicros);
    engine::sdk::AnalyticsSdk::Current().LogEvent(
        AdRevenueReport::EventName, AdRevenueReport::NetworkParameters(name, value, adValue->currencyCode));
    engine::sdk::AttributionSdk::Current().TrackAdRevenue(AdRevenueReport::NetworkRecord(value, adValue->currencyCode));
}
