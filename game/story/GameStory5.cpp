/*
 * Plays a chapter that starts in one place and slides princess and camera to a second room further
 * right. Story awaits its steps in order, while moves and lines started without an await overlap
 * the step that follows. Init hides the cake and the bubbles, and the cake appears only in the
 * fetching step.
 */
#include "game/story/GameStory5.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Dev::Scripts::GamePlay::GameStory {

using engine::Ease;
using engine::Routine;

void GameStory5::Init() {
    GameStory::Init();
    ericBubble = BubbleOf(eric.Get());
    stacyBubble = BubbleOf(stacy.Get());
    if (cake) {
        cake->SetActive(false);
    }
    ericBubble->SetActive(false);
    stacyBubble->SetActive(false);
    princessBubble->SetActive(false);
}

Routine GameStory5::MoveCharactersIntoScene() {
    engine::Transform& p = Figure();
    p.SetLocalPosition({-15, -3.5f, 0});
    co_await Walk(&p.GetGameObject(), -3, 1.5f, Ease::OutQuad);
    // From here on the bubble follows her.
    princessBubble->GetTransform().SetParent(&Figure(), true);
}

Routine GameStory5::MoveIntoBirthdayRoom() {
    // Both slides run on while the princess speaks. The two explicit waits below already total 2.7
    // s, more than the slides' 2.5 s, so Eric's has ended before MoveEricToCake moves him again.
    MoveX(*stacy, 17.5f, 2.5f, Ease::OutQuad);
    MoveX(*eric, 15.5f, 2.5f, Ease::OutQuad);
    ShakeAlongside(stacy.Get(), 1.5f);
    ShakeAlongside(eric.Get(), 1.5f);
    co_await engine::WaitSeconds(0.2f);

    co_await Line(princessBubble, 6);

    MoveX(Figure().GetGameObject(), 13, 1.5f, Ease::OutQuad);
    MoveX(*camera, 15, 1.5f, Ease::OutQuad);
    // This awaited shake lasts as long as the two slides above, so the curtain fades only after
    // they arrive.
    co_await ShakeCharacter(princess(), 1.5f);

    engine::Tweens::Tint(*curtain, engine::Color{0, 0, 0, 0}, 2);
    // Covers the 2 s fade and leaves half a second of rest.
    co_await engine::WaitSeconds(2.5f);
}

Routine GameStory5::MoveEricToCake() {
    co_await Walk(eric, 25, 1.5f, Ease::OutQuad);
    // Switched on while Eric is at x 25, away from the group, before he returns to his old place
    // at 15.5.
    cake->SetActive(true);
    co_await engine::WaitSeconds(0.5f);
    co_await Walk(eric, 15.5f, 1.5f, Ease::OutQuad);
}

Routine GameStory5::Story() {
    co_await MoveCharactersIntoScene();
    co_await Line(princessBubble, 0);
    co_await MoveIntoBirthdayRoom();
    LineAlongside(stacyBubble, 1);
    co_await Line(ericBubble, 2);
    co_await Line(princessBubble, 3);
    co_await MoveEricToCake();
    co_await Line(ericBubble, 4);
    co_await Line(princessBubble, 5);
    Snapshot();
}

} // namespace Dev::Scripts::GamePlay::GameStory
