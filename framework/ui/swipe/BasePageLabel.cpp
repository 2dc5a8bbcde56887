/*
 * Adds a RippleButton to the label's object at creation only when none is found, so an authored
 * one is kept.
 */
#include "framework/ui/swipe/BasePageLabel.h"

#include "engine/core/GameObject.h"
#include "framework/ui/buttons/RippleButton.h"

namespace Sorvane::UI::SwipeUI {

void BasePageLabel::OnCreate() {
    if (!GetComponent<Buttons::RippleButton>()) {
        GetGameObject().AddComponent<Buttons::RippleButton>();
    }
}

} // namespace Sorvane::UI::SwipeUI
