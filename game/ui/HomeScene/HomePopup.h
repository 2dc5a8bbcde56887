#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ui/popups/BasePopup.h"

namespace Sorvane::Events {
class LoadingScreenEvent;
}
namespace Sorvane::Variables {
class IntegerVariable;
}

namespace Dev::Scripts::UI::HomeScene {

/// The home scene's base popup with the story and contest entries.
class HomePopup : public Sorvane::UI::Popups::BasePopup {
public:
    engine::Ref<Sorvane::Events::LoadingScreenEvent> loadingScreenEvent;
    /// The story level, 1 for the first.
    engine::Ref<Sorvane::Variables::IntegerVariable> currentLevel;
    engine::Ref<engine::GameObject> AdsButton;

    /// Story button: interstitial request, "Story_Mode", then "GameScene".
    void PlayGame();
    /// Contest button: interstitial request, "Battle_Mode", "Choose_Battle_After_<level - 1>", then "BattleScene".
    void PlayBattleGame();
};

} // namespace Dev::Scripts::UI::HomeScene
