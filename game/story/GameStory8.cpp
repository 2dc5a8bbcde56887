/*
 * Plays a street scene built from small awaited steps. Story places the figures and the car, then
 * lets the car drive on its own while the fall begins. The later steps depend on the pose left by
 * earlier ones: the rescue undoes the rotation that the fall applied, and the princess approaches
 * only after Edward has left.
 */
#include "game/story/GameStory8.h"

#include "engine/tween/Tweens.h"

namespace Dev::Scripts::GamePlay::GameStory {

using engine::Ease;
using engine::Routine;

void GameStory8::Init() {
    GameStory::Init();
    stacyBubble = BubbleOf(stacy.Get());
    edwardBubble = BubbleOf(edward.Get());
    stacyBubble->SetActive(false);
    edwardBubble->SetActive(false);
}

Routine GameStory8::StacyFalls() {
    LineAlongside(stacyBubble, 0);
    engine::Transform& s = stacy->GetTransform();
    engine::Sequence fall = engine::Tweens::NewSequence();
    // Joined tweens run together, so dropping and tipping over take 0.3 s in total, not 0.6 s.
    fall.Join(engine::Tweens::LocalMoveY(s, -4.7f, 0.3f).SetEase(Ease::InQuad));
    fall.Join(engine::Tweens::LocalRotate(s, {0, 0, 90}, 0.3f).SetEase(Ease::InQuad));
    auto done = fall.WaitForCompletion();
    co_await done;
}

Routine GameStory8::EdwardSavesStacy() {
    // Moves him at once from his waiting place at x 15 to 6, so the one-second walk covers just 4
    // units.
    edward->GetTransform().SetLocalPosition({6, -4.5f, 0});
    co_await Walk(edward, 2, 1, Ease::OutQuad);
    // Turns her upright without changing her position; the wait below matches the tween's 0.5 s.
    engine::Tweens::LocalRotate(stacy->GetTransform(), {0, 0, 0}, 0.5f).SetEase(Ease::OutBack);
    co_await engine::WaitSeconds(0.5f);
}

Routine GameStory8::EdwardLeaves() {
    co_await Walk(edward, 10, 1.5f, Ease::InQuad);
}

Routine GameStory8::MovePrincessToStacy() {
    co_await Walk(princess(), -2.5f, 1, Ease::OutQuad);
}

Routine GameStory8::Story() {
    Figure().SetLocalPosition({-3.5f, -4.5f, 0});
    edward->GetTransform().SetLocalPosition({15, -4.2f, 0});
    car->GetTransform().SetLocalPosition({15, -5, 0});
    // Not awaited: the fall starts half a second into the two-second drive, with the car still
    // under way.
    MoveX(*car, -15, 2);
    co_await engine::WaitSeconds(0.5f);
    co_await StacyFalls();
    co_await engine::WaitSeconds(1);
    co_await EdwardSavesStacy();
    co_await Line(edwardBubble, 1);
    co_await Line(stacyBubble, 2);
    co_await Line(edwardBubble, 3);
    co_await EdwardLeaves();
    co_await MovePrincessToStacy();
    co_await Line(stacyBubble, 4);
    co_await Line(princessBubble, 5);
    Snapshot();
}

} // namespace Dev::Scripts::GamePlay::GameStory
