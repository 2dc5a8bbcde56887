/*
 * Holds the size arithmetic of a sprite image and cleans its numeric inputs. Native size and
 * border scale both relate the sprite's pixel density to the reference density of the canvas.
 */
#include "engine/ui/SpriteImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SpriteImage::SetFillAmount(float amount) {
    // NaN would pass through clamp, so non-finite amounts become 0, infinity included.
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    MarkVisualChange();
}

void SpriteImage::SetPixelsPerUnitMultiplier(float multiplier) {
    // A multiplier of zero or below would make the borders infinite.
    ppuMultiplier_ = std::isfinite(multiplier) ? std::max(multiplier, 0.01f) : 1.0f;
    MarkVisualChange();
}

float SpriteImage::ReferencePixelsPerUnit() const {
    if (Canvas* canvas = GetCanvas()) {
        // The scaler is looked up on the root canvas, so nested canvases share its density; 100 is
        // the fallback.
        if (auto* scaler = canvas->RootCanvas().GetComponent<CanvasScaler>()) {
            return scaler->ReferencePixelsPerUnit();
        }
    }
    return 100.0f;
}

float SpriteImage::UnitsPerSpritePixel() const {
    Sprite* sprite = sprite_.Get();
    if (!sprite || !(sprite->PixelsPerUnit() > 0)) {
        return 1;
    }
    const bool multiplied = type_ == ImageType::Sliced || type_ == ImageType::Tiled;
    // At reference 100, a sprite of 200 pixels per unit gives 0.5; sliced with a multiplier of 2
    // it gives 0.25.
    return ReferencePixelsPerUnit() / (sprite->PixelsPerUnit() * (multiplied ? ppuMultiplier_ : 1.0f));
}

Vector2 SpriteImage::NativeSize() const {
    Sprite* sprite = sprite_.Get();
    if (!sprite) {
        return {};
    }
    const float reference = ReferencePixelsPerUnit();
    float density = sprite->PixelsPerUnit() / reference;
    return density > 0 ? Vector2{sprite->PixelWidth(), sprite->PixelHeight()} / density : Vector2{};
}

void SpriteImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite_) {
        return;
    }
    // The size delta adds to the span between the anchors, so they are collapsed to make it the
    // full size.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(NativeSize());
}

float SpriteImage::PreferredWidth() const {
    return NativeSize().x;
}

float SpriteImage::PreferredHeight() const {
    return NativeSize().y;
}

} // namespace engine
