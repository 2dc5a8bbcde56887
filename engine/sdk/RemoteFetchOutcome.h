#pragma once
#include <cstdint>

namespace engine::sdk {

/// What the simulated remote-configuration server does with the next fetch.
enum class RemoteFetchOutcome : int32_t {
    Success = 0,
    /// The server throttles: the fetch fails and further fetches fail until the throttle ends.
    Throttled = 1,
    /// The server answers with an error.
    Failure = 2,
    /// The fetch task is cancelled before it completes.
    Cancelled = 3,
};

const char* ToString(RemoteFetchOutcome outcome);

} // namespace engine::sdk
