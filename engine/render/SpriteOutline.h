#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/RectInt.h"

namespace engine {

class Image;

/// Outlines of the opaque parts of a picture, for hit shapes.
///
/// Marching squares over the alpha sampled at pixel centres (a ring of transparent samples around the rectangle
/// closes every outline), with crossings placed where the alpha passes the threshold, then Douglas-Peucker
/// simplification. Outer outlines run counter-clockwise and holes clockwise (y up); pixels touching only at a
/// corner count as joined when the four samples around the corner average above the threshold.
class SpriteOutline {
public:
    struct Options {
        /// Alpha (0..255) at and above which a pixel is solid.
        int alphaThreshold = 128;
        /// Largest distance in pixels a simplified outline may stray from the traced one.
        float tolerance = 1.0f;
        /// Outlines enclosing less than this many square pixels are dropped as specks.
        float minimumArea = 4.0f;
    };

    /// Outlines of the pixels of `rect` in an RGBA image with straight alpha, in pixels relative to the rect's
    /// lower-left corner, largest first.
    static std::vector<std::vector<Vector2>> Trace(const Image& rgba, const RectInt& rect, const Options& options);
    static std::vector<std::vector<Vector2>> Trace(const Image& rgba, const RectInt& rect) {
        return Trace(rgba, rect, Options{});
    }

    /// Douglas-Peucker on a closed outline: the points that keep it within `tolerance`.
    static std::vector<Vector2> SimplifyClosed(const std::vector<Vector2>& loop, float tolerance);
    /// Signed area (positive counter-clockwise).
    static float SignedArea(const std::vector<Vector2>& loop);
};

} // namespace engine
