/*
 * Runs the story's result popup and moves the player on to the next level. Enabling resets the
 * claim and delays the buttons. Either claim sets isDone and calls Pay, which credits the coins
 * and schedules DoneLevel. That last step updates progress and requests the next scene without
 * further input.
 */
#include "game/ui/GameScene/DoneGamePopup.h"

#include <string>

#include "framework/variables/BooleanVariable.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/controller/GameController.h"
#include "game/ui/SceneRequests.h"
#include "services/ads/GameData.h"
#include "services/analytics/FirebaseManager.h"

namespace Dev::Scripts::UI::GameScene {

using Sorvane::DataType::ShortDouble;

void DoneGamePopup::DoEnable() {
    isDone = false;
    buttonsShowAfter->SetActive(false);
    moneyValueTxt->SetText(std::to_string(moneyValue));
    // The buttons stay hidden for the first 2.5 s of each showing.
    Invoke(&DoneGamePopup::ShowButton, 2.5f, "ShowButton");
}

void DoneGamePopup::ShowButton() {
    buttonsShowAfter->SetActive(true);
}

void DoneGamePopup::Pay(int32_t amount) {
    engine::Ref<DoneGamePopup> self(this);
    engine::Ref<Sorvane::Variables::ShortDoubleVariable> money = currrentMoney;
    FlyCoins(*flyCoinEvent, moneyValueTxt->GetTransform(), [self, money, amount] {
        // The coins pay even when the popup has gone meanwhile; only the next step needs it.
        money->SetValue(money->Value() + ShortDouble(static_cast<double>(amount)));
        if (self) {
            self->Invoke(&DoneGamePopup::DoneLevel, 1.0f, "DoneLevel");
        }
    });
}

void DoneGamePopup::Claim() {
    if (isDone) {
        return;
    }
    // Set first, so that neither the interstitial nor the coin flight leaves room for a second
    // claim.
    isDone = true;
    // Requested for the plain claim only; the tripled one already comes from a rewarded ad.
    RequestInterstitial();
    Pay(moneyValue);
}

void DoneGamePopup::ClaimX3() {
    if (isDone) {
        return;
    }
    engine::Ref<DoneGamePopup> self(this);
    RequestReward(
        [self] {
            // The ad answers later, when the popup may be gone or a plain claim made; either way
            // nothing more is paid. Until a reward arrives isDone stays false, so the plain claim
            // remains usable.
            if (self && !self->isDone) {
                self->isDone = true;
                self->Pay(self->moneyValue * 3);
            }
        },
        [] {});
    AdsLib::FirebaseManager::FireBaseLogEvent("x3Diamon_Story");
}

void DoneGamePopup::DoneLevel() {
    firstPlay->SetValue(false);
    Full_Ads::GameData::SetPlayCount(Full_Ads::GameData::PlayCount() + 1);
    Controller::GameController* controller = Controller::GameController::Instance();
    // Must come before LevelUp, so that the event names the level just finished.
    AdsLib::FirebaseManager::FireBaseLogEvent("Story_mode_done_level" + std::to_string(controller->GetCurrentLevel()));
    controller->LevelUp();
    // Reads the level anew after LevelUp. If that raised it from 3 to 4, home follows; from 2 to
    // 3, the game scene loads again.
    RequestScene(*loadingScreenEvent, controller->GetCurrentLevel() >= 4 ? "HomeScene" : "GameScene", 3.0f);
}

} // namespace Dev::Scripts::UI::GameScene
