#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/pattern/MonoSingleton.h"

class LevelRoot;

namespace Sorvane::Variables {
class IntegerVariable;
class ShortDoubleVariable;
} // namespace Sorvane::Variables

namespace Dev::Scripts::Controller {

/// The story scene's controller: loads the current level's object when the launcher initialises it and
/// advances the level when a story is finished.
class GameController : public Root::Scripts::Pattern::MonoSingleton<GameController> {
public:
    engine::Ref<LevelRoot> root;
    /// The current level, 1 for the first.
    engine::Ref<Sorvane::Variables::IntegerVariable> currentLevel;
    engine::Ref<Sorvane::Variables::ShortDoubleVariable> moneyValue;
    bool isComplete = false;

    /// Medium-rectangle ad off, time scale 1, then ReloadGame.
    void Initialize() override;
    /// Loads the current level's object and sends "Play_story_mode"; a level below 1 plays level 1.
    void ReloadGame();
    /// Time scale 1, then ReloadGame.
    void StartGame();
    /// The level + 1, saved at once.
    void LevelUp();
    int32_t GetCurrentLevel() const;
};

} // namespace Dev::Scripts::Controller
