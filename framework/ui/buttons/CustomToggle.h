#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/core/BaseMono.h"
#include "framework/events/Event.h"

namespace Sorvane::UI::Buttons {

/// An on/off switch driven by an engine button: each click runs the callbacks, raises the click event, then
/// flips the state and the shown object.
class CustomToggle : public Core::BaseMono {
public:
    /// Shown while on.
    engine::Ref<engine::GameObject> goOn;
    /// Shown while off.
    engine::Ref<engine::GameObject> goOff;
    engine::Ref<engine::Button> button;
    engine::CallbackList<> m_OnClick;
    /// Raised on every click without a check: it must be set.
    engine::Ref<Events::Event> buttonClickEvent;

    bool IsOn() const { return isOn_; }
    /// Changes the flag only; the shown objects follow at the next SetOnOff.
    void SetIsOn(bool on) { isOn_ = on; }
    void SetOnOff(bool on);

    void DoEnable() override;
    void DoDisable() override;

    void OnStart() override;

private:
    void OnClickToggle();

    bool isOn_ = true;
};

} // namespace Sorvane::UI::Buttons
