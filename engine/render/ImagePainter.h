#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RectInt.h"

namespace engine {

class Image;
class SpriteImage;

/// Draws a sprite image by its kind (simple, preserve-aspect, sliced, tiled, filled) into its rectangle.
class ImagePainter {
public:
    /// A part of the sprite's texture drawn into a part of the rectangle (local units).
    struct Piece {
        RectInt source;
        Rect target;
    };
    /// The pieces and clip planes (in local units) that draw `image` into `rect`; `source` is the sprite's texture
    /// rectangle. Pieces drawn under the same planes; a radial fill past half a turn gives two groups.
    struct Plan {
        struct Group {
            std::vector<Piece> pieces;
            std::vector<ClipPlane> planes; // in local units
        };
        std::vector<Group> groups;
    };
    static Plan MakePlan(const SpriteImage& image, const RectInt& source, const Rect& rect);

    /// Draws the plan of `image`'s sprite from `premultiplied` (its texture's pixels or a variant of them);
    /// `toPixels` maps local units to target pixels.
    static void Draw(Rasterizer& raster, const SpriteImage& image, const Image& premultiplied, const Rect& rect,
                     const Affine2D& toPixels, const QuadPaint& paint);

    /// A local-space half-plane mapped into target pixels through `toPixels`.
    static ClipPlane ToTarget(const ClipPlane& local, const Affine2D& toPixels);
    /// The rectangle fitted inside `rect` at the aspect of `width x height`, centred.
    static Rect Fit(const Rect& rect, float width, float height);
};

} // namespace engine
