#pragma once
#include "framework/debug_utils/Sorvaner.h"
#include "framework/ui/popups/BasePopup.h"

namespace Sorvane::UI::Popups::Examples {

/// Demonstration popup: its button logs "Click" and closes it.
class Popup2 : public BasePopup {
public:
    void ClickTest() {
        DebugUtils::Sorvaner::Log("Click");
        Close();
    }
};

} // namespace Sorvane::UI::Popups::Examples
