#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/pattern/MonoSingleton.h"

namespace engine {
class GameObject;
class Sprite;
} // namespace engine
namespace Sorvane::Variables {
class BooleanVariable;
class IntegerVariable;
} // namespace Sorvane::Variables

namespace Dev::Scripts::GamePlay {

/// Runs one story play in the story scene: the picker (first play only), the clothes panel, the make-up panel and
/// the level's chapter, in turn. The panels move it on; it keeps no state beyond which panel is shown.
class GameManager : public Root::Scripts::Pattern::MonoSingleton<GameManager> {
public:
    engine::Ref<Sorvane::Variables::BooleanVariable> firstPlay;
    engine::Ref<engine::GameObject> choosePrincess;
    engine::Ref<engine::GameObject> clothesChosing;
    engine::Ref<engine::GameObject> makeUp;
    engine::Ref<engine::GameObject> gameStory;
    engine::Ref<Sorvane::Variables::IntegerVariable> princessValue;
    /// The figure's body picture per princess.
    std::vector<engine::Ref<engine::Sprite>> princessSprites;

    bool FirstPlay() const;

    /// Dresses the chosen princess's body on the figure and opens the clothes panel.
    void PlayGame();
    void OpenMakeUp();
    void OpenClothesChosing();
    /// Shows the chapter holder and starts its first chapter.
    void StartStory();

    void OnStart() override;
};

} // namespace Dev::Scripts::GamePlay
