#pragma once
#include "framework/pattern/MonoSingleton.h"

namespace Dev::Scripts::GamePlay::Battle {

/// The contest scene's flow. The dress-up panels reach it when the scene is not the story (their `isStory` flag
/// is clear): next from the clothes panel, back and next from the make-up panel.
class BattleModeController : public Root::Scripts::Pattern::MonoSingleton<BattleModeController> {
public:
    /// Hides the clothes panel and shows the make-up panel.
    void OpenMakeUp();
    /// Shows the clothes panel again (the make-up panel hides itself).
    void OpenClothesChosing();
    /// Shows the contest and starts its scoring.
    void StartScore();
};

} // namespace Dev::Scripts::GamePlay::Battle
