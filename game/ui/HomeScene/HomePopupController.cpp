/*
 * Puts the home popup and the medium rectangle up at start, and opens the settings or daily popup
 * on demand. The first Show argument is false for the start popup, which appears without
 * animation, and true for the two opened later.
 */
#include "game/ui/HomeScene/HomePopupController.h"

#include "game/ui/HomeScene/DailyPopup.h"
#include "game/ui/HomeScene/HomePopup.h"
#include "game/ui/SceneRequests.h"
#include "game/ui/SettingsPopup.h"

namespace Dev::Scripts::UI::HomeScene {

using ShowAction = Sorvane::UI::Popups::BasePopupController::ShowAction;

void HomePopupController::Initialize() {
    BasePopupController::Initialize();
    Show<HomePopup>(false, ShowAction::DoNothing);
    SetMrec(true);
}

void HomePopupController::ShowSettingsPopup() {
    Show<SettingsPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowDailyPopup() {
    Show<DailyPopup>(true, ShowAction::DoNothing);
}

} // namespace Dev::Scripts::UI::HomeScene
