#pragma once
#include "engine/base/Math.h"
#include "engine/core/Asset.h"

namespace engine {

/// A picture cut from a texture: its pixel size, its pivot in pixels and its pixels per world unit.
/// The name is the asset's name. The renderer adds the texture and outline shapes.
class Sprite : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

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
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }
    /// Size of the bounds in world units.
    Vector2 BoundsSize() const { return Vector2{width_, height_} / pixelsPerUnit_; }
    /// Centre of the bounds relative to the pivot, in world units.
    Vector2 BoundsCenter() const { return (Vector2{width_, height_} * 0.5f - pivot_) / pixelsPerUnit_; }

private:
    float width_ = 0;
    float height_ = 0;
    Vector2 pivot_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};

} // namespace engine
