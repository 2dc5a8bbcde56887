/*
 * Drives the contest scene by switching its panels on and off, from the style picker to the result
 * popup. OnStart sets the opening state and PlayGame opens dress-up for the picked style.
 * StartScore then hands over to FashionScore, which reports back through EndGame, and a timed
 * routine shows the outcome.
 */
#include "game/battle/BattleModeController.h"

#include "engine/anim/PageBook.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/variables/IntegerVariable.h"
#include "game/battle/FashionScore.h"
#include "game/gameplay/ClothesChosingController.h"
#include "game/gameplay/FlipBook.h"
#include "game/gameplay/ItemChosingController.h"
#include "game/gameplay/PrincessController.h"
#include "game/sound/SoundBG.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GameScene/GamePopupController.h"
#include "game/ui/SceneRequests.h"

namespace Dev::Scripts::GamePlay::Battle {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) {
        go->SetActive(on);
    }
}
} // namespace

// Null when there is no princess controller; ShowEndGame then skips the movement but still shows
// the result.
engine::Transform* BattleModeController::princess() const {
    PrincessController* controller = PrincessController::Instance();
    return controller ? &controller->GetTransform() : nullptr;
}

void BattleModeController::OnStart() {
    UI::SetMrec(false);
    Show(clothesChosing, false);
    Show(makeUp, false);
    Show(chooseStyle, true);
    if (fashionScore) {
        fashionScore->GetGameObject().SetActive(false);
    }
    Show(winImage, false);
    Show(loseImage, false);
    // The flag belongs to the class and not to one panel, so this scene has to clear it before
    // dress-up starts.
    ItemChosingController::isStory = false;
    for (const auto& book : styleBooks) {
        if (book) {
            book->GetGameObject().SetActive(false);
        }
    }
    // Without the start scene's table (a scene loaded on its own) there is no music to play.
    auto* table = Controller::SoundManager::Instance();
    auto* music = table ? Sorvane::Scripts::Sound::SoundBG::Instance() : nullptr;
    if (music) {
        music->PlayAudio(table->BGBattle);
    }
}

void BattleModeController::PlayGame(int style) {
    // Both indices go through at(), so a princess or style outside its list throws instead of
    // reading past the end. A value of -1 turns into a huge size_t and is refused too.
    const auto index = static_cast<size_t>(princessValue->Value());
    PrincessController::Instance()->SetSprite(princessSprites.at(index).Get());
    Show(clothesChosing, true);
    flipBook->CreateBook(*styleBooks.at(static_cast<size_t>(style)));
    if (auto* panel = clothesChosing->GetComponent<ClothesChosingController>()) {
        panel->Init();
    }
}

void BattleModeController::OpenMakeUp() {
    Show(clothesChosing, false);
    Show(makeUp, true);
}

void BattleModeController::OpenClothesChosing() {
    Show(clothesChosing, true);
}

void BattleModeController::StartScore() {
    fashionScore->GetGameObject().SetActive(true);
    fashionScore->StartScore();
}

void BattleModeController::EndGame(bool isWin) {
    StartRoutine(ShowEndGame(isWin));
}

// The princess takes half a second to reach the origin at half size; the picture follows at 1 s
// and the popup at 2 s.
engine::Routine BattleModeController::ShowEndGame(bool isWin) {
    if (engine::Transform* figure = princess()) {
        engine::Tweens::Move(*figure, {0, 0, 0}, 0.5f);
        engine::Tweens::Scale(*figure, 0.5f, 0.5f);
    }
    co_await engine::WaitSeconds{1};
    Show(isWin ? winImage : loseImage, true);
    Show(isWin ? loseImage : winImage, false);
    co_await engine::WaitSeconds{1};
    UI::GameScene::GamePopupController::Instance()->ShowBattleDonePopup();
}

} // namespace Dev::Scripts::GamePlay::Battle
