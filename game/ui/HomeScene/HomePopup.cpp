/*
 * Both entries request an interstitial, log their analytics events and then raise the loading
 * screen event with a minimum of 4 seconds.
 */
#include "game/ui/HomeScene/HomePopup.h"

#include <string>

#include "framework/variables/IntegerVariable.h"
#include "game/ui/SceneRequests.h"
#include "services/analytics/FirebaseManager.h"

namespace Dev::Scripts::UI::HomeScene {

using AdsLib::FirebaseManager;

void HomePopup::PlayGame() {
    RequestInterstitial();
    FirebaseManager::FireBaseLogEvent("Story_Mode");
    RequestScene(*loadingScreenEvent, "GameScene", 4.0f);
}

void HomePopup::PlayBattleGame() {
    RequestInterstitial();
    FirebaseManager::FireBaseLogEvent("Battle_Mode");
    // Levels count from 1, so a player on level 5 logs "Choose_Battle_After_4" and one on the
    // first level logs 0.
    FirebaseManager::FireBaseLogEvent("Choose_Battle_After_" + std::to_string(currentLevel->Value() - 1));
    RequestScene(*loadingScreenEvent, "BattleScene", 4.0f);
}

} // namespace Dev::Scripts::UI::HomeScene
