/*
 * Adds a score bar and a next button to the shared item panel. Equipping an item and emptying a
 * slot both end in UpdateScore, which reads the score the slots keep on PrincessController.
 * Selecting an item hides the button until the score or the hit check shows it again.
 */
#include "game/gameplay/ClothesChosingController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RaycastHit.h"
#include "engine/ui/Slider.h"
#include "game/battle/BattleModeController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/PrincessController.h"
#include "services/ads/AdMgr.h"
#include "services/ads/GameData.h"

namespace Dev::Scripts::GamePlay {

void ClothesChosingController::Init() {
    ItemChosingController::Init();
    scoreSlider->SetValue(0);
    nextButton->SetActive(false);
    engine::Button* button = nextButton->GetComponent<engine::Button>();
    // Clearing first keeps a repeated Init from making one press call Next twice.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(*this, &ClothesChosingController::Next);
}

void ClothesChosingController::SelectItem(Item& item) {
    ItemChosingController::SelectItem(item);
    nextButton->SetActive(false);
}

void ClothesChosingController::AfterEquipItem(EquipSlot& slot) {
    ItemChosingController::AfterEquipItem(slot);
    UpdateScore();
}

void ClothesChosingController::CheckUnchoose(const std::vector<engine::RaycastHit>& hits) {
    // The list must hold at least one hit. The button returns here when the front hit is the
    // current item and the outfit already scores.
    const engine::GameObject* first = hits.front().GetGameObject();
    if (first && currentItem && first == &currentItem->GetGameObject()) {
        nextButton->SetActive(PrincessController::Instance()->Score() != 0);
    }
    ItemChosingController::CheckUnchoose(hits);
}

void ClothesChosingController::EmptyEquipSlot(EquipSlot& slot) {
    ItemChosingController::EmptyEquipSlot(slot);
    UpdateScore();
}

void ClothesChosingController::UpdateScore() {
    // Stops the running animation so that two tweens don't drive the bar at once.
    DTScoreSlider.Kill();
    const int score = PrincessController::Instance()->Score();
    // The bar counts in thirds: a score of 2 moves it to about 0.67, and 3 to 1.
    DTScoreSlider = engine::Tweens::Value(*scoreSlider, static_cast<float>(score) / 3.0f, 0.5f).SetOwner(*this);
    nextButton->SetActive(score != 0);
}

void ClothesChosingController::Next() {
    if (Dev::Scripts::Full_Ads::GameData::PlayCount() > 0) {
        AdMgr::Instance()->OnInterstitialView([] {});
    }
    // The panel changes right after the ad request, without waiting for a callback; GameManager
    // sets isStory when its scene starts.
    if (isStory) {
        GameManager::Instance()->OpenMakeUp();
    } else {
        Battle::BattleModeController::Instance()->OpenMakeUp();
    }
}

} // namespace Dev::Scripts::GamePlay
