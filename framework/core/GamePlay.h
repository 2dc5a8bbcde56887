#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "framework/core/BaseMono.h"
#include "framework/core/ExecutionOrder.h"
#include "framework/events/Event.h"
#include "framework/events/LoadingScreenEvent.h"
#include "framework/level_system/LevelManager.h"

namespace Sorvane::Core {

/// Play-scene driver of the level list: on its first frame it starts the current level and closes the
/// loading screen; it moves on to the next level behind the loading screen and saves when the application
/// pauses or quits. It runs before the scene's default-order components, after the listeners.
class GamePlay : public BaseMono {
public:
    static constexpr int kExecutionOrder = ExecutionOrder::Second;

    engine::Ref<LevelSystem::LevelManager> levelManager;
    /// Raised once the level has started, so that the loading screen closes.
    engine::Ref<Events::Event> loadingEventDoneEvent;
    engine::Ref<Events::LoadingScreenEvent> loadingScreenEvent;

    static constexpr const char* kGameScene = "GameScene";
    static constexpr float kMinLoadTime = 1.0f;

    /// Restarts the current level (for authored bindings).
    void OnLevelRestart();
    /// Makes the next level current and asks for a short change to the game scene (for authored bindings).
    void OnNextLevel();

    void OnStart() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    /// The one predicate of every request: the loaded scene may activate as soon as it is ready.
    static const std::function<bool()>& LaunchCondition();

    void InitData();
    void LoadLevel();
    void OnLevelCompleted();
    void OnLevelFailed();
    /// Id of the current level; a list without one is an authoring error.
    const std::string& CurrentLevelId();

    static std::function<bool()> launchCondition_;
    static const bool resetRegistered_;
};

} // namespace Sorvane::Core
