/*
 * Holds the on/off state and mirrors it to knob and icon; Flip alone raises the callback, once
 * both have the new state.
 */
#include "content/kit/ToggleSwitch.h"

namespace content::kit {

void ToggleSwitch::SetOn(bool on, bool animate) {
    isOn_ = on;
    if (Sorvane::UI::Buttons::Toggle* t = toggle.Get()) {
        t->SetState(on, animate);
    }
    if (engine::SpriteImage* image = icon.Get()) {
        image->SetSprite(on ? iconOn.Get() : iconOff.Get());
    }
}

void ToggleSwitch::Flip() {
    SetOn(!isOn_, true);
    onChanged.Invoke(isOn_);
}

} // namespace content::kit
