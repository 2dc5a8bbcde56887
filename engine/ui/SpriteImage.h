#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/VisualChange.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPreferredSize.h"
#include "engine/ui/MaterialVariant.h"

namespace engine {

/// How an image covers its rectangle.
enum class ImageType : int32_t {
    /// The sprite stretched to the rectangle (or fitted inside it with preserve-aspect).
    Simple = 0,
    /// Nine-slice: the sprite's border insets keep their size, the edges stretch along one axis and the
    /// centre along both (or is left out).
    Sliced = 1,
    /// The sprite repeated at its native size from the rectangle's lower-left corner (inside the border
    /// frame when the sprite has border insets).
    Tiled = 2,
    /// The part of the sprite that the fill amount shows, by the fill method.
    Filled = 3,
};

enum class FillMethod : int32_t {
    Horizontal = 0,
    Vertical = 1,
    /// A quarter turn around a corner (the origin), a half turn around an edge's midpoint, a whole turn
    /// around the centre.
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4,
};

/// Fill origins, by method (`SetFillOrigin` takes the number).
enum class OriginHorizontal : int32_t { Left = 0, Right = 1 };
enum class OriginVertical : int32_t { Bottom = 0, Top = 1 };
enum class Origin90 : int32_t { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 : int32_t { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

/// A sprite drawn into its rectangle, tinted by its colour.
class SpriteImage : public Graphic, public IPreferredSize {
public:
    /// The sprite, or none (then it draws a plain rectangle of its colour).
    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite) {
        sprite_ = sprite;
        SetLayoutDirty();
    }
    MaterialVariant GetMaterial() const { return material_; }
    void SetMaterial(MaterialVariant material) {
        material_ = material;
        MarkVisualChange();
    }

    ImageType Type() const { return type_; }
    void SetType(ImageType type) {
        type_ = type;
        MarkVisualChange();
    }
    /// Simple and filled: the sprite keeps its aspect ratio, fitted and centred in the rectangle.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) {
        preserveAspect_ = preserve;
        MarkVisualChange();
    }
    /// Sliced and tiled: whether the centre part is drawn.
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill) {
        fillCenter_ = fill;
        MarkVisualChange();
    }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) {
        fillMethod_ = method;
        MarkVisualChange();
    }
    /// Where the fill starts; the number of one of the origin enums of the method.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) {
        fillOrigin_ = origin;
        MarkVisualChange();
    }
    template <class E> void SetFillOrigin(E origin) {
        fillOrigin_ = static_cast<int>(origin);
        MarkVisualChange();
    }
    /// 0 shows nothing, 1 the whole sprite; clamped to 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    /// Radial fills: whether the fill turns clockwise from its origin.
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) {
        fillClockwise_ = clockwise;
        MarkVisualChange();
    }
    /// Sliced and tiled: divides the sprite's pixels per unit, so 2 draws the borders twice as large.
    float PixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    /// Canvas units per sprite pixel: the canvas scaler's reference pixels per unit over the sprite's (times
    /// the multiplier for sliced and tiled images).
    float UnitsPerSpritePixel() const;

    /// Makes the rectangle the sprite's size at one canvas unit per pixel (for the canvas scaler's reference
    /// pixels per unit): point anchors at the minimum anchor, size delta = the native size. No sprite: no
    /// change.
    void SetNativeSize();
    /// The sprite's native size, or 0 without a sprite.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    Vector2 NativeSize() const;
    float ReferencePixelsPerUnit() const;

    Ref<Sprite> sprite_;
    MaterialVariant material_ = MaterialVariant::Normal;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    float ppuMultiplier_ = 1;
};

} // namespace engine
