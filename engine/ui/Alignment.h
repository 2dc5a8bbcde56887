#pragma once
#include <cstdint>

namespace engine {

/// Where content sits inside a rectangle, for text and layout groups.
enum class Alignment : int32_t {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

/// 0 for left, 0.5 for centred, 1 for right.
inline float HorizontalFraction(Alignment a) {
    return static_cast<float>(static_cast<int32_t>(a) % 3) * 0.5f;
}
/// 0 for top, 0.5 for middle, 1 for bottom.
inline float FractionFromTop(Alignment a) {
    return static_cast<float>(static_cast<int32_t>(a) / 3) * 0.5f;
}

} // namespace engine
