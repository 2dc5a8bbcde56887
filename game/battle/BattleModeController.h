#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/pattern/MonoSingleton.h"

namespace engine {
class GameObject;
class PageBook;
class Sprite;
class Transform;
} // namespace engine
namespace Sorvane::Variables {
class IntegerVariable;
}
namespace Dev::Scripts::GamePlay {
class FlipBook;
}

namespace Dev::Scripts::GamePlay::Battle {

class FashionScore;

/// The contest scene's flow: style picker, clothes panel, make-up panel, contest, end picture and result popup.
/// The dress-up panels reach it when the scene is not the story (their `isStory` flag is clear).
class BattleModeController : public Root::Scripts::Pattern::MonoSingleton<BattleModeController> {
public:
    engine::Ref<engine::GameObject> chooseStyle;
    engine::Ref<engine::GameObject> clothesChosing;
    engine::Ref<engine::GameObject> makeUp;
    engine::Ref<FashionScore> fashionScore;
    engine::Ref<Sorvane::Variables::IntegerVariable> princessValue;
    std::vector<engine::Ref<engine::Sprite>> princessSprites;
    engine::Ref<FlipBook> flipBook;
    /// One catalogue book per style, in the picker's style order.
    std::vector<engine::Ref<engine::PageBook>> styleBooks;
    engine::Ref<engine::GameObject> winImage;
    engine::Ref<engine::GameObject> loseImage;

    /// Dresses the chosen princess, opens the clothes panel on the style's book. Called by the style picker.
    void PlayGame(int style);
    /// Hides the clothes panel and shows the make-up panel.
    void OpenMakeUp();
    /// Shows the clothes panel again (the make-up panel hides itself).
    void OpenClothesChosing();
    /// Shows the contest and starts its scoring.
    void StartScore();
    /// Called by the contest with its result.
    void EndGame(bool isWin);

    void OnStart() override;

private:
    engine::Transform* princess() const;
    engine::Routine ShowEndGame(bool isWin);
};

} // namespace Dev::Scripts::GamePlay::Battle
