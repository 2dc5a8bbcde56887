#pragma once
#include <cstdint>

namespace engine::sdk {

enum class MediationAdFormat : int32_t {
    AppOpen = 0,
    Interstitial = 1,
    Rewarded = 2,
    Banner = 3,
    MRec = 4,
};

/// The enumerator's name, e.g. "MRec".
const char* ToString(MediationAdFormat format);
/// The format text the ad information carries: "APPOPEN", "INTER", "REWARDED", "BANNER", "MREC".
const char* FormatLabel(MediationAdFormat format);
/// App-open, interstitial and rewarded ads take the whole screen; banners and medium rectangles do not.
constexpr bool IsFullScreen(MediationAdFormat format) {
    return format == MediationAdFormat::AppOpen || format == MediationAdFormat::Interstitial ||
           format == MediationAdFormat::Rewarded;
}

} // namespace engine::sdk
