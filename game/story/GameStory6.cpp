/*
 * Plays a short chapter strictly in sequence: Story awaits each walk and line, so none overlap,
 * and takes the snapshot last. Init looks up and hides both characters' bubbles beforehand.
 */
#include "game/story/GameStory6.h"

namespace Dev::Scripts::GamePlay::GameStory {

using engine::Ease;
using engine::Routine;

void GameStory6::Init() {
    GameStory::Init();
    bellaBubble = BubbleOf(bella.Get());
    ericBubble = BubbleOf(eric.Get());
    bellaBubble->SetActive(false);
    ericBubble->SetActive(false);
}

Routine GameStory6::MovePrincessIntoScene() {
    // Fixes the start of the walk, 12.5 units left of its end.
    Figure().SetLocalPosition({-15, -3.5f, 0});
    co_await Walk(princess(), -2.5f, 1.5f, Ease::OutQuad);
}

Routine GameStory6::BellaRunsAway() {
    co_await Walk(bella, 15, 1.5f, Ease::InQuad);
}

Routine GameStory6::Story() {
    co_await MovePrincessIntoScene();
    co_await Line(princessBubble, 0);
    co_await Line(bellaBubble, 1);
    co_await Line(ericBubble, 2);
    co_await BellaRunsAway();
    co_await Line(ericBubble, 3);
    co_await Line(princessBubble, 4);
    Snapshot();
}

} // namespace Dev::Scripts::GamePlay::GameStory
