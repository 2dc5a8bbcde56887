#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/sdk/NetworkAdError.h"
#include "engine/sdk/NetworkAdRequest.h"
#include "engine/sdk/NetworkInterstitialAd.h"

namespace engine::sdk {

class AdDisplay;
class AnswerQueue;
class SdkConfig;

/// The simulated second ad network: interstitials loaded with the settings' latency and fill and shown on the
/// AdDisplay. Loads work before initialisation completes. Offline (Reachability) every load fails.
class FallbackAdNetwork : public EngineService {
public:
    using LoadCallback =
        std::function<void(std::unique_ptr<NetworkInterstitialAd> ad, std::optional<NetworkAdError> error)>;
    static constexpr int32_t kErrorNetwork = 2;
    static constexpr int32_t kErrorNotReady = 4;
    static constexpr int32_t kErrorDisplay = 5;

    explicit FallbackAdNetwork(Engine& engine);
    ~FallbackAdNetwork() override;
    static FallbackAdNetwork& Current() { return Engine::Current().GetService<FallbackAdNetwork>(); }

    /// `done` (optional) runs once initialisation completes, after the settings' initLatency.
    void Initialize(std::function<void()> done = {});
    bool IsInitialized() const { return initialized_; }

    /// Answers with the ad, or with an error and no ad, never inside this call.
    void LoadInterstitial(const std::string& adUnitId, const NetworkAdRequest& request, LoadCallback done);
    /// Ads loaded and not yet destroyed.
    size_t LiveAds() const { return ads_.size(); }

private:
    friend class NetworkInterstitialAd;
    void Show(NetworkInterstitialAd& ad);
    void Forget(uint64_t id) { ads_.erase(id); }
    /// Runs `fn` on the ad if it still exists and is not destroyed.
    void Deliver(uint64_t id, std::function<void(NetworkInterstitialAd&)> fn);

    Engine& engine_;
    SdkConfig& config_;
    AnswerQueue& queue_;
    AdDisplay& display_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::vector<std::function<void()>> initWaiters_;
    std::map<uint64_t, NetworkInterstitialAd*> ads_;
    uint64_t nextId_ = 1;
};

} // namespace engine::sdk
