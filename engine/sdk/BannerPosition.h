#pragma once
#include <cstdint>

namespace engine::sdk {

/// Where a banner sits on the screen, inside the safe area.
enum class BannerPosition : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

const char* ToString(BannerPosition position);

} // namespace engine::sdk
