/*
 * Keeps a pressed and a disabled flag and repaints the whole button from them: pointer handlers
 * and setters change a flag, then Apply pushes it to the parts that are set. Disabled wins over
 * pressed.
 */
#include "content/kit/PillButton.h"

namespace content::kit {

void PillButton::SetDisabled(bool disabledNow) {
    disabled_ = disabledNow;
    if (disabled_) {
        // Ends a press in progress, so the grey face isn't left down.
        pressed_ = false;
    }
    if (engine::Button* b = button.Get()) {
        b->SetInteractable(!disabled_);
    }
    Apply();
}

void PillButton::ShowPressed(bool pressedNow) {
    pressed_ = pressedNow && !disabled_;
    Apply();
}

void PillButton::OnPointerDown(const engine::PointerEventData&) {
    engine::Button* b = button.Get();
    if (b && b->IsInteractable()) {
        ShowPressed(true);
    }
}

void PillButton::OnPointerUp(const engine::PointerEventData&) {
    ShowPressed(false);
}

void PillButton::Apply() {
    const Look& look = disabled_ ? disabled : normal;
    if (engine::SpriteImage* lip = lipImage.Get()) {
        lip->SetSprite(look.lip.Get());
    }
    if (engine::SpriteImage* face = faceImage.Get()) {
        // Without a pressed sprite the resting face stays, and the drop below still shows the
        // press.
        face->SetSprite(pressed_ && look.pressed ? look.pressed.Get() : look.face.Get());
        // The face spans the button above the lip; pressed, it sits on the lip's place, so its caption
        // and icon travel down with it.
        if (engine::RectTransform* rt = face->GetRectTransform()) {
            // With lipHeight 10 the offsets go from min 10, max 0 to min 0, max -10: the face
            // moves down 10 and keeps its height.
            rt->SetOffsetMin({0, pressed_ ? 0 : lipHeight});
            rt->SetOffsetMax({0, pressed_ ? -lipHeight : 0});
        }
    }
    if (engine::SpriteImage* i = icon.Get()) {
        i->SetMaterial(disabled_ ? engine::MaterialVariant::Grayscale : engine::MaterialVariant::Normal);
    }
    if (engine::TextLabel* label = caption.Get()) {
        label->SetOutline(label->OutlineWidth(), look.captionOutline);
    }
}

} // namespace content::kit
