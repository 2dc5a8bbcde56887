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
}

namespace Dev::Scripts::UI::GameScene {

/// The contest's result popup: pays 100 coins (300 after a rewarded ad), then offers home or another contest.
class BattleDonePopup : public Sorvane::UI::Popups::BasePopup {
public:
    engine::Ref<Sorvane::Events::LoadingScreenEvent> loadingScreenEvent;
    engine::Ref<Sorvane::Variables::ShortDoubleVariable> currrentMoney;
    engine::Ref<Sorvane::Events::FlyCoinEvent> flyCoinEvent;
    engine::Ref<engine::TextLabel> moneyValueTxt;
    /// The claim panel, and the panel shown after the claim.
    engine::Ref<engine::GameObject> preShow;
    engine::Ref<engine::GameObject> afterShow;
    engine::Ref<engine::GameObject> buttonsShowAfter;
    bool isDone = false;
    int32_t moneyValue = 100;

    void DoEnable() override;
    void DoDisable() override;
    void ShowButton();
    void Claim();
    void ClaimX3();
    void ShowAfter();
    void LoadHome();
    void LoadBattle();

private:
    void Pay(int32_t amount);
    void Load(const char* scene);
};

} // namespace Dev::Scripts::UI::GameScene
