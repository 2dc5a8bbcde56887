/*
 * Runs the contest's result popup from reward to next scene. Enabling resets it and reveals the
 * buttons after a delay. Either claim leads to Pay, whose coin flight credits the money, saves,
 * and one second later switches to the second panel. From there the player loads home or another
 * contest. The isDone flag ties these steps together and limits each showing to one payout.
 */
#include "game/ui/GameScene/BattleDonePopup.h"

#include <string>

#include "framework/data_storage/GameData.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/sound/SoundBG.h"
#include "game/sound/SoundManager.h"
#include "game/ui/SceneRequests.h"
#include "services/ads/GameData.h"
#include "services/analytics/FirebaseManager.h"

namespace Dev::Scripts::UI::GameScene {

using Sorvane::DataType::ShortDouble;

void BattleDonePopup::DoEnable() {
    SetMrec(true);
    // Cleared on each enable, so a popup that is shown again can be claimed again.
    isDone = false;
    preShow->SetActive(true);
    afterShow->SetActive(false);
    buttonsShowAfter->SetActive(false);
    moneyValueTxt->SetText(std::to_string(moneyValue));
    Invoke(&BattleDonePopup::ShowButton, 2.5f, "ShowButton");
}

void BattleDonePopup::DoDisable() {
    SetMrec(false);
}

void BattleDonePopup::ShowButton() {
    buttonsShowAfter->SetActive(true);
}

void BattleDonePopup::Pay(int32_t amount) {
    engine::Ref<BattleDonePopup> self(this);
    // Captured separately so that crediting and saving do not depend on the popup still existing;
    // only the panel switch does.
    engine::Ref<Sorvane::Variables::ShortDoubleVariable> money = currrentMoney;
    FlyCoins(*flyCoinEvent, moneyValueTxt->GetTransform(), [self, money, amount] {
        money->SetValue(money->Value() + ShortDouble(static_cast<double>(amount)));
        Sorvane::DataStorage::GameData::Save();
        if (self) {
            self->Invoke(&BattleDonePopup::ShowAfter, 1.0f, "ShowAfter");
        }
    });
}

void BattleDonePopup::Claim() {
    if (isDone) {
        return;
    }
    SetMrec(true);
    // Set before the coins fly, so a second tap during the flight pays nothing.
    isDone = true;
    Pay(moneyValue);
}

void BattleDonePopup::ClaimX3() {
    if (isDone) {
        return;
    }
    engine::Ref<BattleDonePopup> self(this);
    RequestReward(
        [self] {
            // Tested again because a plain claim may have been made while the ad was pending.
            // isDone is set only here, so a request that brings no reward leaves both claims open.
            // With the default value this pays 300.
            if (self && !self->isDone) {
                self->isDone = true;
                self->Pay(self->moneyValue * 3);
            }
        },
        [] {});
    SetMrec(true);
    // Logged for the request itself, whether or not a reward follows.
    AdsLib::FirebaseManager::FireBaseLogEvent("x3Diamon_Battle");
}

void BattleDonePopup::ShowAfter() {
    // Counts one finished play per payout, since only Pay schedules this step.
    Full_Ads::GameData::SetPlayCount(Full_Ads::GameData::PlayCount() + 1);
    preShow->SetActive(false);
    afterShow->SetActive(true);
    SetMrec(false);
}

void BattleDonePopup::Load(const char* scene) {
    // Both exits request the interstitial here, before asking for the scene.
    RequestInterstitial();
    SetMrec(true);
    RequestScene(*loadingScreenEvent, scene, 3.0f);
}

void BattleDonePopup::LoadHome() {
    Load("HomeScene");
    Controller::SoundManager* table = Controller::SoundManager::Instance();
    Sorvane::Scripts::Sound::SoundBG* music = Sorvane::Scripts::Sound::SoundBG::Instance();
    // The scene request above has already been made, so missing sound objects cost only the music
    // change.
    if (table && music) {
        music->PlayAudio(table->BGStory);
    }
}

void BattleDonePopup::LoadBattle() {
    Load("BattleScene");
}

} // namespace Dev::Scripts::UI::GameScene
