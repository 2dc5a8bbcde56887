#pragma once
#include <cstdint>
#include <string>

#include "engine/sdk/NetworkInterstitialEvents.h"

namespace engine::sdk {

class FallbackAdNetwork;

/// A loaded interstitial of the second network, owned by whoever loaded it. It can be shown once. Destroying it
/// (or dropping it) silences its notifications; it outlives its network safely and then cannot show.
class NetworkInterstitialAd {
public:
    ~NetworkInterstitialAd();
    NetworkInterstitialAd(const NetworkInterstitialAd&) = delete;
    NetworkInterstitialAd& operator=(const NetworkInterstitialAd&) = delete;

    /// Loaded, not yet shown, not destroyed.
    bool CanShow() const;
    /// Shows it: opened, impression recorded, paid, then clicked and closed as the player acts; or failed.
    void Show();
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    const std::string& AdUnitId() const { return adUnitId_; }
    /// The response information as text, e.g. "ResponseId: sim-1, Network: SimulatedNetwork, AdUnit: ...".
    std::string ResponseInfoText() const;
    NetworkInterstitialEvents& Events() { return events_; }

private:
    friend class FallbackAdNetwork;
    NetworkInterstitialAd(FallbackAdNetwork& network, uint64_t id, std::string adUnitId, std::string responseInfo);

    FallbackAdNetwork* network_;
    uint64_t id_;
    std::string adUnitId_;
    std::string responseInfo_;
    NetworkInterstitialEvents events_;
    bool shown_ = false;
    bool destroyed_ = false;
};

} // namespace engine::sdk
