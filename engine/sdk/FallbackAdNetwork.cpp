#include "engine/sdk/FallbackAdNetwork.h"

#include "engine/base/Log.h"
#include "engine/sdk/AdDisplay.h"
#include "engine/sdk/AnswerQueue.h"
#include "engine/sdk/Reachability.h"
#include "engine/sdk/SdkConfig.h"
#include "engine/sdk/SdkRandom.h"

namespace engine::sdk {

// --- The ad ------------------------------------------------------------------------------------------

NetworkInterstitialAd::NetworkInterstitialAd(FallbackAdNetwork& network, uint64_t id, std::string adUnitId,
                                             std::string responseInfo)
    : network_(&network), id_(id), adUnitId_(std::move(adUnitId)), responseInfo_(std::move(responseInfo)) {}

NetworkInterstitialAd::~NetworkInterstitialAd() {
    Destroy();
}

bool NetworkInterstitialAd::CanShow() const {
    return network_ && !shown_ && !destroyed_;
}

void NetworkInterstitialAd::Show() {
    if (network_) {
        network_->Show(*this);
    }
}

void NetworkInterstitialAd::Destroy() {
    destroyed_ = true;
    if (network_) {
        network_->Forget(id_);
        network_ = nullptr;
    }
}

std::string NetworkInterstitialAd::ResponseInfoText() const {
    return responseInfo_;
}

// --- The network -------------------------------------------------------------------------------------

FallbackAdNetwork::FallbackAdNetwork(Engine& engine)
    : engine_(engine), config_(engine.GetService<SdkConfig>()), queue_(engine.GetService<AnswerQueue>()),
      display_(engine.GetService<AdDisplay>()) {}

FallbackAdNetwork::~FallbackAdNetwork() {
    for (auto& [id, ad] : ads_) {
        ad->network_ = nullptr;
    }
}

void FallbackAdNetwork::Initialize(std::function<void()> done) {
    if (initialized_) {
        queue_.Post(0, std::move(done));
        return;
    }
    if (done) {
        initWaiters_.push_back(std::move(done));
    }
    if (initializing_) {
        return;
    }
    initializing_ = true;
    queue_.Post(config_.Settings().secondNetwork.initLatency, [this] {
        initializing_ = false;
        initialized_ = true;
        auto waiters = std::move(initWaiters_);
        initWaiters_.clear();
        for (auto& w : waiters) {
            Engine::Guarded(w);
        }
    });
}

void FallbackAdNetwork::LoadInterstitial(const std::string& adUnitId, const NetworkAdRequest& request,
                                         LoadCallback done) {
    const auto& s = config_.Settings().secondNetwork;
    std::optional<NetworkAdError> error;
    if (!engine_.GetService<Reachability>().IsReachable()) {
        error = NetworkAdError{kErrorNetwork, "Network error."};
    } else if (adUnitId.empty()) {
        error = NetworkAdError{1, "Invalid request: no ad unit identifier."};
    } else if (!engine_.GetService<SdkRandom>().Chance(s.interstitial.fillRate)) {
        error = NetworkAdError{s.interstitial.loadErrorCode, s.interstitial.loadErrorMessage};
    }
    const uint64_t id = nextId_++;
    std::string response =
        "ResponseId: sim-" + std::to_string(id) + ", Network: " + s.networkName + ", AdUnit: " + adUnitId;
    queue_.Post(s.interstitial.loadLatency, [this, id, adUnitId, response, error, done] {
        if (!done) {
            return;
        }
        if (error) {
            done(nullptr, error);
            return;
        }
        std::unique_ptr<NetworkInterstitialAd> ad(new NetworkInterstitialAd(*this, id, adUnitId, response));
        ads_[id] = ad.get();
        done(std::move(ad), std::nullopt);
    });
}

void FallbackAdNetwork::Deliver(uint64_t id, std::function<void(NetworkInterstitialAd&)> fn) {
    queue_.Post(0, [this, id, fn] {
        auto it = ads_.find(id);
        if (it != ads_.end()) {
            fn(*it->second);
        }
    });
}

void FallbackAdNetwork::Show(NetworkInterstitialAd& ad) {
    const uint64_t id = ad.id_;
    auto fail = [this, id](int32_t code, std::string message) {
        NetworkAdError error{code, std::move(message)};
        Deliver(id, [error](NetworkInterstitialAd& a) { a.Events().fullScreenFailed.Invoke(error); });
    };
    if (!ad.CanShow()) {
        fail(kErrorNotReady, "The ad has already been shown.");
        return;
    }
    if (display_.IsShowing()) {
        fail(kErrorDisplay, "Another full-screen ad is showing.");
        return;
    }
    ad.shown_ = true;
    const auto& s = config_.Settings().secondNetwork;
    if (s.interstitial.failToDisplay) {
        fail(kErrorDisplay, "The ad failed to show.");
        return;
    }

    Deliver(id, [](NetworkInterstitialAd& a) { a.Events().fullScreenOpened.Invoke(); });
    Deliver(id, [](NetworkInterstitialAd& a) { a.Events().impressionRecorded.Invoke(); });
    AdValue value{s.interstitial.paidMicros, s.interstitial.currency, 1};
    Deliver(id, [value](NetworkInterstitialAd& a) { a.Events().paid.Invoke(value); });

    AdPresentation presentation;
    presentation.sdk = "second network";
    presentation.format = "INTERSTITIAL";
    presentation.adUnitId = ad.adUnitId_;
    presentation.networkName = s.networkName;
    presentation.closeAfterSeconds = s.interstitial.autoCloseSeconds;
    presentation.neverClose = s.interstitial.neverClose;
    presentation.click = s.interstitial.click;
    AdDisplay::Callbacks callbacks;
    callbacks.clicked = [this, id] { Deliver(id, [](NetworkInterstitialAd& a) { a.Events().clicked.Invoke(); }); };
    callbacks.closed = [this, id] {
        Deliver(id, [](NetworkInterstitialAd& a) { a.Events().fullScreenClosed.Invoke(); });
    };
    display_.Present(std::move(presentation), std::move(callbacks));
}

} // namespace engine::sdk
