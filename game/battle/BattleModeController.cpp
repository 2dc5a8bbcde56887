#include "game/battle/BattleModeController.h"

namespace Dev::Scripts::GamePlay::Battle {

// The contest flow fills these with its panels and scoring.
void BattleModeController::OpenMakeUp() {}
void BattleModeController::OpenClothesChosing() {}
void BattleModeController::StartScore() {}

} // namespace Dev::Scripts::GamePlay::Battle
