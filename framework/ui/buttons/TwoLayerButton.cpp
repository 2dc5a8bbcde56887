/*
 * Runs callbacks from pointer presses and slides the front layer while the press lasts. The press
 * sets the flag that the frame update reads when holding repeats the callbacks; the release clears
 * it and puts the front back at its authored offset.
 */
#include "framework/ui/buttons/TwoLayerButton.h"

#include "engine/base/Exception.h"
#include "engine/tween/Tweens.h"

namespace Sorvane::UI::Buttons {

void TwoLayerButton::OnEnable() {
    clicking = false;
}

void TwoLayerButton::OnPointerDown(const engine::PointerEventData&) {
    if (!isInteractable) {
        return;
    }
    clicking = true;
    DoOffset();
}

void TwoLayerButton::OnPointerUp(const engine::PointerEventData&) {
    if (!hold && isInteractable) {
        m_OnClick.Invoke();
    }
    clicking = false;
    ResetOffset();
}

void TwoLayerButton::OnUpdate() {
    if (hold && clicking && isInteractable) {
        m_OnClick.Invoke();
    }
}

engine::RectTransform* TwoLayerButton::FrontRect() const {
    engine::SpriteImage* image = front.Get();
    return image ? image->GetRectTransform() : nullptr;
}

void TwoLayerButton::DoOffset() {
    engine::RectTransform* rect = FrontRect();
    if (!rect) {
        throw engine::MissingReferenceException("TwoLayerButton " + GetGameObject().Name() + " has no front layer.");
    }
    engine::Tweens::Kill(*this);
    // Vertical: the front sinks to y 0; horizontal: it slides to x 0.
    engine::Vector2 pressed = type == Type::Vertical ? engine::Vector2{offset.x, 0} : engine::Vector2{0, offset.y};
    // With offset (4, 12), Vertical aims at (4, 0) and Horizontal at (0, 12); the other axis keeps
    // its resting value.
    engine::Tweens::AnchorPos(*rect, pressed, kPressDuration)
        .SetEase(ease)
        .SetUpdate(engine::UpdateMode::Normal, true)
        .SetOwner(*this);
}

void TwoLayerButton::ResetOffset() {
    engine::RectTransform* rect = FrontRect();
    // Unlike the press, which throws, a release without a front layer has nothing to put back and
    // returns quietly.
    if (!rect) {
        return;
    }
    engine::Tweens::Kill(*this);
    rect->SetAnchoredPosition(offset);
}

} // namespace Sorvane::UI::Buttons
