#pragma once
#include <string>

namespace engine::sdk {

/// What the mediation SDK tells about one ad in its notifications.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    /// Format label, e.g. "INTER" (see FormatLabel).
    std::string adFormat;
    std::string networkName;
    /// The placement given when the ad was shown; empty otherwise.
    std::string placement;
    /// Revenue of the impression in US dollars.
    double revenue = 0;
};

} // namespace engine::sdk
