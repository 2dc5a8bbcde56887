#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/buttons/Toggle.h"

namespace content::kit {

/// A setting's switch: a click flips it, slides its knob, swaps its icon between the on and off pictures
/// and tells `onChanged` the new state.
class ToggleSwitch : public engine::Behaviour {
public:
    engine::Ref<Sorvane::UI::Buttons::Toggle> toggle;
    engine::Ref<engine::SpriteImage> icon;
    engine::Ref<engine::Sprite> iconOn;
    engine::Ref<engine::Sprite> iconOff;
    engine::CallbackList<bool> onChanged;

    bool IsOn() const { return isOn_; }
    /// Shows a state without telling `onChanged`; with `animate` the knob slides there.
    void SetOn(bool on, bool animate);
    /// The click: flips the state and tells `onChanged`.
    void Flip();

private:
    bool isOn_ = true;
};

} // namespace content::kit
