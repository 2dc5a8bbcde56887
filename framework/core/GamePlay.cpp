/*
 * Drives the level list through `levelManager`: the first frame starts the current level, and the
 * level callbacks pass the current level's id on to the manager. Changing level goes through an
 * event that carries the scene request. Game data is saved on pause and on quit.
 */
#include "framework/core/GamePlay.h"

#include "engine/base/Exception.h"
#include "engine/base/StaticReset.h"
#include "framework/data_storage/GameData.h"

namespace Sorvane::Core {

std::function<bool()> GamePlay::launchCondition_;

// A test starts before the first request, as a fresh process does.
const bool GamePlay::resetRegistered_ = [] {
    engine::StaticReset::Register([] { launchCondition_ = nullptr; });
    return true;
}();

// Filled on first use, so the predicate comes back by itself after a static reset has emptied it.
const std::function<bool()>& GamePlay::LaunchCondition() {
    if (!launchCondition_) {
        launchCondition_ = [] { return true; };
    }
    return launchCondition_;
}

void GamePlay::OnStart() {
    // The manager is prepared first because LoadLevel asks it for the current level. If there is
    // none, CurrentLevelId throws and the done event is not raised.
    levelManager->Initialize();
    LoadLevel();
    loadingEventDoneEvent->Raise();
}

void GamePlay::InitData() {
    levelManager->Initialize();
}

const std::string& GamePlay::CurrentLevelId() {
    LevelSystem::LevelData* level = levelManager->GetCurrentLevel();
    if (!level) {
        throw engine::MissingReferenceException("The level list " + levelManager->Name() + " has no current level.");
    }
    return level->GetId();
}

void GamePlay::LoadLevel() {
    levelManager->OnLevelStart(CurrentLevelId());
}

void GamePlay::OnLevelCompleted() {
    levelManager->OnLevelCompleted(CurrentLevelId());
}

void GamePlay::OnLevelFailed() {
    levelManager->OnLevelFailed(CurrentLevelId());
}

void GamePlay::OnLevelRestart() {
    levelManager->OnLevelRestart(CurrentLevelId());
}

void GamePlay::OnNextLevel() {
    // The list moves on before the request is raised, so the current level is already the new one
    // when the game scene starts again.
    levelManager->OnNextLevel();
    Events::LoadingScreenData data;
    data.Scene = kGameScene;
    data.IsLaunching = false;
    data.LaunchCondition = LaunchCondition();
    data.MinLoadTime = kMinLoadTime;
    loadingScreenEvent->Raise(data);
}

void GamePlay::OnApplicationPause(bool paused) {
    // The callback also takes false, for which nothing is saved.
    if (paused) {
        DataStorage::GameData::Save();
    }
}

void GamePlay::OnApplicationQuit() {
    DataStorage::GameData::Save();
}

} // namespace Sorvane::Core
