#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/render/RectInt.h"
#include "engine/render/Texture.h"

namespace engine {

/// Insets from a sprite's edges, in sprite pixels, that a sliced image keeps unscaled (its corners and edges).
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

/// A picture cut from a texture: its pixel size, its pivot in pixels and its pixels per world unit.
/// The name is the asset's name. A sprite without a texture (or whose texture has no pixels) draws nothing.
///
/// Physics shapes are the outlines of its opaque pixels, traced from the texture's alpha once and kept (traced
/// again only when the texture's pixels change), in local units relative to the pivot; authored shapes replace
/// them. A sprite without pixels has one shape: its rectangle.
class Sprite : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    /// A new sprite owned by the current engine, named after the texture: `rect` is the part of the texture it
    /// shows (texture pixels, lower-left origin, rounded to whole pixels) and `pivot` a fraction of that rect.
    static Sprite& Create(Texture& texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                          float pixelsPerUnit = kDefaultPixelsPerUnit);

    float PixelWidth() const { return width_; }
    float PixelHeight() const { return height_; }
    void SetPixelSize(float width, float height) {
        width_ = width;
        height_ = height;
    }
    /// The pixel rectangle, origin at its lower-left corner.
    Rect GetRect() const { return {0, 0, width_, height_}; }
    /// Pivot in pixels from the lower-left corner.
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pixels) { pivot_ = pixels; }
    /// Border insets authored with the art (zero: none). Kept within the sprite's size when read.
    SpriteBorder Border() const;
    void SetBorder(SpriteBorder border) { border_ = border; }
    bool HasBorder() const { return !border_.IsZero(); }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }
    /// Size of the bounds in world units.
    Vector2 BoundsSize() const { return Vector2{width_, height_} / pixelsPerUnit_; }
    /// Centre of the bounds relative to the pivot, in world units.
    Vector2 BoundsCenter() const { return (Vector2{width_, height_} * 0.5f - pivot_) / pixelsPerUnit_; }
    /// Half the bounds size.
    Vector2 BoundsExtents() const { return BoundsSize() * 0.5f; }

    /// The texture it is cut from, or none.
    Texture* GetTexture() const { return texture_.Get(); }
    /// Links the texture and the part of it shown; the pixel size becomes that rectangle's size.
    void SetTexture(Texture* texture, RectInt rect);
    /// The part of the texture shown, in texture pixels (lower-left origin).
    RectInt TextureRect() const { return textureRect_; }

    int GetPhysicsShapeCount() const;
    /// Replaces `points` with outline `index` (0..count-1; others throw ArgumentOutOfRangeException) and returns
    /// its point count.
    int GetPhysicsShape(int index, std::vector<Vector2>& points) const;
    /// Every outline, in local units relative to the pivot.
    const std::vector<std::vector<Vector2>>& PhysicsShapes() const;
    /// Authored outlines (local units, relative to the pivot) instead of traced ones.
    void SetPhysicsShapes(std::vector<std::vector<Vector2>> shapes);
    /// Back to outlines traced from the texture.
    void ClearAuthoredPhysicsShapes();

private:
    float width_ = 0;
    float height_ = 0;
    Vector2 pivot_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    SpriteBorder border_;
    Ref<Texture> texture_;
    RectInt textureRect_;

    bool authoredShapes_ = false;
    mutable std::vector<std::vector<Vector2>> shapes_;
    /// What the cached shapes were made from; a change of any of them traces again.
    mutable bool shapesValid_ = false;
    mutable ObjectId shapesTexture_;
    mutable uint64_t shapesVersion_ = 0;
    mutable RectInt shapesRect_;
    mutable Vector2 shapesPivot_;
    mutable float shapesPixelsPerUnit_ = 0;
    mutable Vector2 shapesSize_;
};

} // namespace engine
