#include "engine/ui/SpriteImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 SpriteImage::NativeSize() const {
    Sprite* sprite = sprite_.Get();
    if (!sprite) {
        return {};
    }
    float reference = 100.0f;
    if (Canvas* canvas = GetCanvas()) {
        if (auto* scaler = canvas->RootCanvas().GetComponent<CanvasScaler>()) {
            reference = scaler->ReferencePixelsPerUnit();
        }
    }
    float density = sprite->PixelsPerUnit() / reference;
    return density > 0 ? Vector2{sprite->PixelWidth(), sprite->PixelHeight()} / density : Vector2{};
}

void SpriteImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite_) {
        return;
    }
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
