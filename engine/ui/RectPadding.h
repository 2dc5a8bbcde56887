#pragma once

namespace engine {

/// Space kept free inside a rectangle's edges, in canvas units.
struct RectPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    friend bool operator==(const RectPadding&, const RectPadding&) = default;
};

} // namespace engine
