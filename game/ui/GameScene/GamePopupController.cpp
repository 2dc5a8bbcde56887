/*
 * Owns the popups of the play scenes and publishes a single controller through a static reference.
 * OnCreate settles which controller is registered, Initialize opens the base popup, and the
 * remaining methods each open one popup type on request.
 */
#include "game/ui/GameScene/GamePopupController.h"

#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "game/ui/GameScene/BattleDonePopup.h"
#include "game/ui/GameScene/DoneGamePopup.h"
#include "game/ui/GameScene/GamePopup.h"
#include "game/ui/SettingsPopup.h"

namespace Dev::Scripts::UI::GameScene {

using ShowAction = Sorvane::UI::Popups::BasePopupController::ShowAction;

void GamePopupController::RegisterReset_() {
    // The function-local static is initialised once, so however many controllers call this, the
    // reset handler is registered a single time.
    static const bool registered = [] {
        engine::StaticReset::Register([] { instance_.Reset(); });
        return true;
    }();
    (void)registered;
}

void GamePopupController::OnCreate() {
    RegisterReset_();
    if (instance_ && instance_.Get() != this) {
        // At once: the launcher initialises the entities it has just made, and this one must not be among them.
        engine::DestroyImmediate(this);
        // Leaves without touching instance_, so the first live controller stays registered.
        return;
    }
    instance_ = this;
}

void GamePopupController::Initialize() {
    // The base set-up has to come first, as Show relies on the base controller.
    BasePopupController::Initialize();
    Show<GamePopup>(false, ShowAction::DoNothing);
}

void GamePopupController::ShowSettingsPopup() {
    Show<SettingsPopup>(true, ShowAction::DoNothing);
}

void GamePopupController::ShowDoneGamePopup() {
    Show<DoneGamePopup>(true, ShowAction::DoNothing);
}

void GamePopupController::ShowBattleDonePopup() {
    Show<BattleDonePopup>(true, ShowAction::DoNothing);
}

} // namespace Dev::Scripts::UI::GameScene
