#pragma once
#include <cstdint>

#include "engine/base/DateTime.h"

namespace engine::sdk {

enum class LastFetchStatus : int32_t {
    Success = 0,
    Failure = 1,
    /// No fetch has ended yet, or the latest is still under way (or was cancelled).
    Pending = 2,
};

enum class FetchFailureReason : int32_t {
    /// No failure.
    Invalid = 0,
    Throttled = 1,
    Error = 2,
};

const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);

/// The remote-configuration service's account of its fetches. Times are local (the engine clock).
struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    /// Until when fetches are refused; the Unix epoch when never throttled.
    DateTime throttledEndTime = DateTime::UnixEpoch();
    /// When the last successful fetch ended; the Unix epoch before any.
    DateTime fetchTime = DateTime::UnixEpoch();
};

} // namespace engine::sdk
