#pragma once
#include <cstdint>

namespace engine::sdk {

/// How the device reaches the internet, if at all.
enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

/// The enumerator's name, e.g. "NotReachable".
const char* ToString(NetworkReachability reachability);

} // namespace engine::sdk
