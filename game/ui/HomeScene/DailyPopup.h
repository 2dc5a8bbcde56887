#pragma once
#include "framework/ui/popups/BasePopup.h"

namespace Dev::Scripts::UI::HomeScene {

/// The daily-reward popup of the home scene.
class DailyPopup : public Sorvane::UI::Popups::BasePopup {
public:
    /// Close button: an interstitial request, then close.
    void Exit();
};

} // namespace Dev::Scripts::UI::HomeScene
