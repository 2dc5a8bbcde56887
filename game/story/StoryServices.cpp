/*
 * Forwards the chapters' requests to the game's singletons and gives each request a defined result
 * when its singleton is absent. Queries return a fallback, the sound is skipped, and the popup
 * request logs an error.
 */
#include "game/story/StoryServices.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PrincessController.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundManager.h"
#include "game/ui/FontController.h"
#include "game/ui/GameScene/GamePopupController.h"
#include "game/ui/LanguageManager.h"

namespace Dev::Scripts::GamePlay::GameStory::story {

// Callers must expect null when no princess controller is registered.
engine::GameObject* PrincessFigure() {
    PrincessController* figure = PrincessController::Instance();
    return figure ? &figure->GetGameObject() : nullptr;
}

// Without a manager the answer is false, so the game counts as already played.
bool IsFirstPlay() {
    GameManager* flow = GameManager::Instance();
    return flow && flow->FirstPlay();
}

std::string LanguageCode() {
    Common::LanguageManager* languages = Common::LanguageManager::Instance();
    return languages ? languages->GetLanguageCode() : "en";
}

void AddFontController(engine::GameObject& text) {
    // The check makes repeated calls harmless: a second one adds no further component.
    if (!text.GetComponent<UI::FontController>()) {
        text.AddComponent<UI::FontController>();
    }
}

void PlayFlashSound() {
    Controller::SoundManager* table = Controller::SoundManager::Instance();
    Controller::SFXController* player = Controller::SFXController::Instance();
    // Both are needed, the table for the clip and the player to sound it.
    if (table && player) {
        player->PlayAudioOneShot(table->Flash);
    }
}

void ShowDoneGamePopup() {
    if (auto* popups = UI::GameScene::GamePopupController::Instance()) {
        popups->ShowDoneGamePopup();
    } else {
        // Logged because the chapter has ended and no result popup will follow.
        engine::Log::Error("Story done, but the scene has no popup controller for the result popup");
    }
}

} // namespace Dev::Scripts::GamePlay::GameStory::story
