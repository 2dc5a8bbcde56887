/*
 * Tells how the device reaches the internet, a run-time override taking precedence over the
 * settings.
 */
#include "engine/sdk/Reachability.h"

#include "engine/sdk/SdkConfig.h"

namespace engine::sdk {

const char* ToString(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::NotReachable:
        return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "ReachableViaLocalAreaNetwork";
    }
    return "Unknown";
}

Reachability::Reachability(Engine& engine) : engine_(engine) {}

// The settings are read on each call, so once the override is cleared the next call returns the
// configured value again.
NetworkReachability Reachability::Get() const {
    return override_ ? *override_ : engine_.GetService<SdkConfig>().Settings().reachability;
}

} // namespace engine::sdk
