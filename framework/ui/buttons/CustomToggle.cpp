#include "framework/ui/buttons/CustomToggle.h"

namespace Sorvane::UI::Buttons {

void CustomToggle::DoEnable() {
    BaseMono::DoEnable();
    if (button) {
        button->OnClick().AddListener(*this, &CustomToggle::OnClickToggle);
    }
}

void CustomToggle::DoDisable() {
    BaseMono::DoDisable();
    if (button) {
        button->OnClick().RemoveListener(*this, &CustomToggle::OnClickToggle);
    }
}

void CustomToggle::OnStart() {
    SetOnOff(IsOn());
}

// Callbacks and listeners see the state from before the click; the flip comes last.
void CustomToggle::OnClickToggle() {
    m_OnClick.Invoke();
    buttonClickEvent->Raise();
    SetOnOff(!IsOn());
}

void CustomToggle::SetOnOff(bool on) {
    isOn_ = on;
    goOn->SetActive(on);
    goOff->SetActive(!on);
}

} // namespace Sorvane::UI::Buttons
