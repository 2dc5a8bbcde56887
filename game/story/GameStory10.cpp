/*
 * Plays a chapter built from three movement routines with spoken lines between them. Init looks up
 * the two speakers' bubbles, which Story then uses, and Story awaits each movement before the next
 * line begins.
 */
#include "game/story/GameStory10.h"

#include "engine/tween/Tweens.h"

namespace Dev::Scripts::GamePlay::GameStory {

using engine::Ease;
using engine::Routine;

void GameStory10::Init() {
    GameStory::Init();
    stacyBubble = BubbleOf(stacy.Get());
    edwardBubble = BubbleOf(edward.Get());
    stacyBubble->SetActive(false);
    edwardBubble->SetActive(false);
}

Routine GameStory10::MoveCharactersIntoScene() {
    engine::Transform& p = Figure();
    p.SetLocalPosition({-15, -4.5f, 0});
    stacy->GetTransform().SetLocalPosition({-15, -4.5f, 0});
    // Both slides and both wobbles last 1.5 seconds, so awaiting Stacy's wobble alone covers the
    // princess too.
    MoveX(p.GetGameObject(), -3.5f, 1.5f, Ease::OutQuad);
    MoveX(*stacy, -2.5f, 1.5f, Ease::OutQuad);
    ShakeAlongside(&p.GetGameObject(), 1.5f);
    co_await ShakeCharacter(stacy, 1.5f);
}

Routine GameStory10::MoveStacyToEdward() {
    co_await Walk(stacy, 0, 1.5f, Ease::OutQuad);
}

Routine GameStory10::MoveEdwardAndStacyOffScreen() {
    MoveX(*edward, 10, 1.5f, Ease::InQuad);
    MoveX(*stacy, 9, 1.5f, Ease::InQuad);
    ShakeAlongside(edward.Get(), 1.5f);
    co_await ShakeCharacter(stacy, 1.5f);
}

Routine GameStory10::Story() {
    co_await MoveCharactersIntoScene();
    co_await Line(stacyBubble, 0);
    co_await Line(princessBubble, 1);
    co_await MoveStacyToEdward();
    for (int line = 2; line < 8; ++line) {
        co_await Line(line % 2 == 0 ? stacyBubble : edwardBubble, line);
    }
    co_await MoveEdwardAndStacyOffScreen();
    Snapshot();
}

} // namespace Dev::Scripts::GamePlay::GameStory
