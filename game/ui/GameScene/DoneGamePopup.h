#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/popups/BasePopup.h"

namespace Sorvane::Events {
class LoadingScreenEvent;
class FlyCoinEvent;
} // namespace Sorvane::Events
namespace Sorvane::Variables {
class ShortDoubleVariable;
class BooleanVariable;
} // namespace Sorvane::Variables

namespace Dev::Scripts::UI::GameScene {

/// The story's result popup: pays 100 coins (300 after a rewarded ad), then finishes the level and leads
/// to the next story or home.
class DoneGamePopup : public Sorvane::UI::Popups::BasePopup {
public:
    engine::Ref<Sorvane::Events::LoadingScreenEvent> loadingScreenEvent;
    engine::Ref<Sorvane::Variables::ShortDoubleVariable> currrentMoney;
    engine::Ref<Sorvane::Events::FlyCoinEvent> flyCoinEvent;
    engine::Ref<engine::TextLabel> moneyValueTxt;
    engine::Ref<engine::GameObject> buttonsShowAfter;
    engine::Ref<Sorvane::Variables::BooleanVariable> firstPlay;
    /// A claim is under way or done.
    bool isDone = false;
    int32_t moneyValue = 100;

    void DoEnable() override;
    void ShowButton();
    void Claim();
    void ClaimX3();
    void DoneLevel();

private:
    /// Flies the coins from the reward text; on landing adds `amount` and finishes the level 1 s later.
    void Pay(int32_t amount);
};

} // namespace Dev::Scripts::UI::GameScene
