#pragma once
#include "framework/ui/popups/BasePopup.h"

namespace Dev::Scripts::UI::GameScene {

/// The play scenes' base popup; it has no behaviour of its own.
class GamePopup : public Sorvane::UI::Popups::BasePopup {};

} // namespace Dev::Scripts::UI::GameScene
