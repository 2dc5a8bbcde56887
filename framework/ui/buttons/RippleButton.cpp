/*
 * Turns pointer presses into callbacks and a quick shrink. The press raises the event and starts
 * the tween, the release or the frame update runs the callbacks, and the release restores the
 * scale saved on enabling.
 */
#include "framework/ui/buttons/RippleButton.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Sorvane::UI::Buttons {

void RippleButton::OnEnable() {
    clicking = false;
    originScale = GetTransform().LocalScale();
}

void RippleButton::OnPointerDown(const engine::PointerEventData&) {
    if (!isInteractable) {
        return;
    }
    buttonClickEvent->Raise();
    clicking = true;
    DoScale();
}

// The snap back happens whatever the state, so a button made non-interactable mid-press still recovers.
void RippleButton::OnPointerUp(const engine::PointerEventData&) {
    if (!hold && isInteractable) {
        m_OnClick.Invoke();
    }
    clicking = false;
    ResetScale();
}

void RippleButton::OnUpdate() {
    if (hold && clicking && isInteractable) {
        m_OnClick.Invoke();
    }
}

void RippleButton::DoScale() {
    engine::Tweens::Kill(*this);
    engine::Tweens::Scale(GetTransform(), originScale * scale, kPressDuration)
        .SetEase(ease)
        .SetUpdate(engine::UpdateMode::Normal, true)
        .SetOwner(*this);
}

void RippleButton::ResetScale() {
    // The shrink has to stop first: on a release within its 0.15 s, the tween would go on and
    // overwrite the restored scale.
    engine::Tweens::Kill(*this);
    GetTransform().SetLocalScale(originScale);
}

} // namespace Sorvane::UI::Buttons
