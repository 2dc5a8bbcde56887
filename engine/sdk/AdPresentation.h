#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

/// A full-screen ad handed to the presenter: what to draw and, headless, how the simulated player behaves.
struct AdPresentation {
    uint64_t id = 0;
    /// "mediation" or "second network".
    std::string sdk;
    /// Format label, e.g. "INTER", "REWARDED".
    std::string format;
    std::string adUnitId;
    std::string networkName;
    bool rewarded = false;
    /// Seconds until the ad may be closed (the window's countdown; headless, the ad closes itself then).
    double closeAfterSeconds = 2.0;
    /// Headless: the ad stays until something closes it.
    bool neverClose = false;
    /// Headless: the player leaves a rewarded ad before its end.
    bool closeWithoutReward = false;
    /// Headless: the player clicks the ad once right after it appears.
    bool click = false;
};

} // namespace engine::sdk
