/*
 * Plays a chapter in which two characters join the princess. Story first sets all starting
 * positions, then awaits the entrance and the lines, with some lines started alongside others.
 */
#include "game/story/GameStory7.h"

namespace Dev::Scripts::GamePlay::GameStory {

using engine::Ease;
using engine::Routine;

void GameStory7::Init() {
    GameStory::Init();
    ericBubble = BubbleOf(eric.Get());
    stacyBubble = BubbleOf(stacy.Get());
    ericBubble->SetActive(false);
    stacyBubble->SetActive(false);
}

// Only Stacy's shake is awaited. It shares its 1.5 s with the other three actions, so it stands
// for the end of the whole entrance.
Routine GameStory7::MoveEricAndStacyIntoScene() {
    MoveX(*eric, 0, 1.5f, Ease::OutQuad);
    MoveX(*stacy, 2.8f, 1.5f, Ease::OutQuad);
    ShakeAlongside(eric.Get(), 1.5f);
    co_await ShakeCharacter(stacy, 1.5f);
}

Routine GameStory7::GroupCheer() {
    LineAlongside(princessBubble, 5);
    co_await Line(stacyBubble, 5);
}

Routine GameStory7::Story() {
    Figure().SetLocalPosition({-2.8f, -4.8f, 0});
    eric->GetTransform().SetLocalPosition({15, -4.4f, 0});
    stacy->GetTransform().SetLocalPosition({15, -4.8f, 0});
    co_await Line(princessBubble, 0);
    co_await MoveEricAndStacyIntoScene();
    co_await Line(ericBubble, 1);
    co_await Line(princessBubble, 2);
    LineAlongside(stacyBubble, 3);
    co_await Line(ericBubble, 4);
    co_await GroupCheer();
    Snapshot();
}

} // namespace Dev::Scripts::GamePlay::GameStory
