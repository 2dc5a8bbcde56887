/*
 * Ties the stored level number to the level object in the scene. Initialize and StartGame both go
 * through ReloadGame, which loads the level and reports it, while LevelUp only changes and saves
 * the number.
 */
#include "game/controller/GameController.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "framework/data_storage/GameData.h"
#include "framework/variables/IntegerVariable.h"
#include "game/controller/LevelRoot.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseManager.h"

namespace Dev::Scripts::Controller {

void GameController::Initialize() {
    Root::Scripts::Pattern::MonoSingleton<GameController>::Initialize();
    // The story scene also starts when there is no ad manager.
    if (engine::Ref<AdMgr> ads = AdMgr::Instance()) {
        ads->SetOnMrec(false);
    }
    engine::Engine::Current().SetTimeScale(1.0f);
    ReloadGame();
}

void GameController::ReloadGame() {
    // Only this local copy is corrected: a stored 0 plays level 1, while GetCurrentLevel still
    // returns 0.
    int32_t level = currentLevel->Value();
    if (level < 1) {
        // Lower numbers lie outside the level list; the first level is the sound reading of them.
        engine::Log::Info("Current level " + std::to_string(level) + " is below 1: playing level 1");
        level = 1;
    }
    root->LoadLevel(level);
    Dev::Scripts::AdsLib::FirebaseManager::LevelEvent("Play_story_mode", level);
}

void GameController::StartGame() {
    engine::Engine::Current().SetTimeScale(1.0f);
    ReloadGame();
}

// Loads nothing itself; the new level appears at the next ReloadGame or StartGame.
void GameController::LevelUp() {
    currentLevel->SetValue(currentLevel->Value() + 1);
    Sorvane::DataStorage::GameData::Save();
}

int32_t GameController::GetCurrentLevel() const {
    return currentLevel->Value();
}

} // namespace Dev::Scripts::Controller
