#pragma once
#include "engine/core/VisualChange.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPreferredSize.h"
#include "engine/ui/MaterialVariant.h"

namespace engine {

/// A sprite drawn into its rectangle, tinted by its colour.
class SpriteImage : public Graphic, public IPreferredSize {
public:
    /// The sprite, or none (then it draws a plain rectangle of its colour).
    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; MarkVisualChange(); }
    MaterialVariant GetMaterial() const { return material_; }
    void SetMaterial(MaterialVariant material) { material_ = material; MarkVisualChange(); }

    /// Makes the rectangle the sprite's size at one canvas unit per pixel (for the canvas scaler's reference
    /// pixels per unit): point anchors at the minimum anchor, size delta = the native size. No sprite: no
    /// change.
    void SetNativeSize();
    /// The sprite's native size, or 0 without a sprite.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    Vector2 NativeSize() const;

    Ref<Sprite> sprite_;
    MaterialVariant material_ = MaterialVariant::Normal;
};

} // namespace engine
