#pragma once
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

/// A colour as four 8-bit channels, in memory order r, g, b, a.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}

    /// Each channel clamped to 0..1 and rounded to the nearest of 256 levels.
    static Color32 FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    /// Colour channels multiplied by alpha, rounded.
    constexpr Color32 Premultiplied() const { return {MulDiv255(r, a), MulDiv255(g, a), MulDiv255(b, a), a}; }

    /// x * y / 255, rounded to nearest; exact for the end points (y = 255 gives x, y = 0 gives 0).
    static constexpr uint8_t MulDiv255(uint32_t x, uint32_t y) {
        uint32_t t = x * y + 128;
        return static_cast<uint8_t>((t + (t >> 8)) >> 8);
    }
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

    friend constexpr bool operator==(Color32, Color32) = default;
};

} // namespace engine
