/*
 * Switches the panels of a story play. OnStart hides all four, then opens the picker on a first
 * play or goes straight to PlayGame; later steps come from outside calls, such as the picker's
 * choice or the next button.
 */
#include "game/gameplay/GameManager.h"

#include "engine/core/GameObject.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/IntegerVariable.h"
#include "game/gameplay/ItemChosingController.h"
#include "game/gameplay/PrincessController.h"
#include "game/story/GameStory.h"
#include "services/ads/AdMgr.h"

namespace Dev::Scripts::GamePlay {

bool GameManager::FirstPlay() const {
    return firstPlay->Value();
}

void GameManager::OnStart() {
    AdMgr::Instance()->SetOnMrec(false);
    choosePrincess->SetActive(false);
    clothesChosing->SetActive(false);
    makeUp->SetActive(false);
    gameStory->SetActive(false);
    // ClothesChosingController::Next reads this flag to open the make-up panel here and not in the
    // battle mode.
    ItemChosingController::isStory = true;
    if (firstPlay->Value()) {
        choosePrincess->SetActive(true);
        return;
    }
    PlayGame();
}

void GameManager::PlayGame() {
    const auto index = static_cast<size_t>(princessValue->Value());
    // A negative index becomes a huge size_t, so at() throws for it as it does past the end of the
    // list.
    PrincessController::Instance()->SetSprite(princessSprites.at(index).Get());
    clothesChosing->SetActive(true);
}

void GameManager::OpenMakeUp() {
    clothesChosing->SetActive(false);
    makeUp->SetActive(true);
}

void GameManager::OpenClothesChosing() {
    clothesChosing->SetActive(true);
}

void GameManager::StartStory() {
    gameStory->SetActive(true);
    if (auto* chapter = gameStory->GetComponentInChildren<GameStory::GameStory>()) {
        chapter->StartStory();
    }
}

} // namespace Dev::Scripts::GamePlay
