#pragma once
#include <cstdint>
#include <string>

#include "engine/core/VisualChange.h"
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/ISortingOrderSource.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws a sprite in the world at its object's transform: the pivot sits at the object's origin and one world
/// unit is the sprite's pixels per unit. Drawn while enabled on an active object, by sorting layer, then order,
/// then hierarchy order (later above). The 2D point query reads the same order.
class SpriteRenderer : public Behaviour, public ISortingOrderSource {
public:
    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; MarkVisualChange(); }
    /// Multiplies the sprite's colours (and alpha).
    Color GetColor() const { return color_; }
    void SetColor(Color color) { if (!(color == color_)) MarkVisualChange(); color_ = color; }
    /// Mirrors the picture around the pivot.
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; MarkVisualChange(); }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; MarkVisualChange(); }

    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); MarkVisualChange(); }
    int32_t SortingOrder() const override { return sortingOrder_; }
    void SetSortingOrder(int32_t order) { sortingOrder_ = order; MarkVisualChange(); }
    /// The layer's rank in the engine's sorting layers.
    int32_t SortingLayerRank() const override;

    /// The sprite's rectangle in its own pixels mapped to local units (pivot at the origin, flips applied).
    /// Empty without a sprite.
    Rect LocalBounds() const;
    /// The x-y box around the sprite's corners in world space; empty at the object's position without a sprite.
    Rect WorldBounds() const;

private:
    Ref<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    std::string sortingLayerName_{"Default"};
    int32_t sortingOrder_ = 0;
};

} // namespace engine
