/*
 * Gives three parameterless methods that each show one example popup, animated and without data,
 * through a shared controller.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/ui/popups/BasePopupController.h"
#include "framework/ui/popups/examples/Popup1.h"
#include "framework/ui/popups/examples/Popup2.h"
#include "framework/ui/popups/examples/Popup3.h"

namespace Sorvane::UI::Popups::Examples {

/// Demonstration buttons for the example popups.
class Test : public engine::Behaviour {
public:
    // Show looks the class up in the controller's table, so the controller must be initialised
    // first; until then a call only logs.
    engine::Ref<BasePopupController> controller;

    void Show1() { controller->Show<Popup1>(true, BasePopupController::ShowAction::DoNothing, {}); }
    void Show2() { controller->Show<Popup2>(true, BasePopupController::ShowAction::PauseCurrent, {}); }
    void Show3() { controller->Show<Popup3>(true, BasePopupController::ShowAction::DoNothing, {}); }
};

} // namespace Sorvane::UI::Popups::Examples
