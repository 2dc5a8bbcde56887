#pragma once
#include "framework/ui/popups/BasePopupController.h"

namespace Dev::Scripts::UI::HomeScene {

/// The home scene's popup stack; reached only through authored bindings.
class HomePopupController : public Sorvane::UI::Popups::BasePopupController {
public:
    /// Popup set-up, HomePopup without animation, then the medium-rectangle ad on.
    void Initialize() override;
    void ShowSettingsPopup();
    void ShowDailyPopup();
};

} // namespace Dev::Scripts::UI::HomeScene
