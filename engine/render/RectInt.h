#pragma once
#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"

namespace engine {

/// A rectangle of whole pixels: origin (x, y) at its lower-left corner, then its size.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr RectInt() = default;
    constexpr RectInt(int x_, int y_, int w_, int h_) : x(x_), y(y_), width(w_), height(h_) {}

    constexpr int xMax() const { return x + width; }
    constexpr int yMax() const { return y + height; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(int px, int py) const { return px >= x && px < xMax() && py >= y && py < yMax(); }
    /// True when `inner` lies wholly inside this rectangle.
    constexpr bool Contains(const RectInt& inner) const {
        return inner.x >= x && inner.y >= y && inner.xMax() <= xMax() && inner.yMax() <= yMax();
    }
    /// The overlap of two rectangles; empty (zero size) when they do not overlap.
    static constexpr RectInt Intersect(const RectInt& a, const RectInt& b) {
        int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        int x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return x1 > x0 && y1 > y0 ? RectInt{x0, y0, x1 - x0, y1 - y0} : RectInt{x0, y0, 0, 0};
    }
    /// Rounds each edge of a float rectangle to the nearest whole pixel.
    static RectInt FromRect(const Rect& r) {
        int x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
        int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr Rect ToRect() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
    }
    friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

} // namespace engine
