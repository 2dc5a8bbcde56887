/*
 * Applies a state to captions, background and thumb in one call; only the thumb's move can take
 * time.
 */
#include "framework/ui/buttons/Toggle.h"

#include "engine/tween/Tweens.h"

namespace Sorvane::UI::Buttons {

void Toggle::SetState(bool isOn, bool animate) {
    onText->GetGameObject().SetActive(isOn);
    offText->GetGameObject().SetActive(!isOn);
    background->SetSprite(isOn ? onSprite.Get() : offSprite.Get());
    // Needed before a jump too: a slide still running would drag the thumb off its new position.
    engine::Tweens::Kill(*this);
    engine::Vector2 target = isOn ? onThumbPos : offThumbPos;
    if (animate) {
        engine::Tweens::AnchorPos(*thumb, target, kThumbDuration).SetOwner(*this);
    } else {
        thumb->SetAnchoredPosition(target);
    }
}

} // namespace Sorvane::UI::Buttons
