/*
 * Plays a chapter as one sequence of awaited walks, lines and timed waits. Tweens started side by
 * side run together, and the wait after them must cover their duration before the next step moves
 * the same figure.
 */
#include "game/story/GameStory1.h"

#include "engine/tween/Tweens.h"

namespace Dev::Scripts::GamePlay::GameStory {

using engine::GameObject;
using engine::Ref;
using engine::Routine;

Routine GameStory1::Story() {
    // The base wires only the princess's bubble, so the other two are looked up here and hidden
    // before anyone speaks.
    Ref<GameObject> bellaBubble(BubbleOf(bella.Get()));
    Ref<GameObject> ericBubble(BubbleOf(eric.Get()));
    princessBubble->SetActive(false);
    bellaBubble->SetActive(false);
    ericBubble->SetActive(false);

    engine::Transform& p = Figure();
    Ref<GameObject> figure(p.GetGameObject());
    p.SetLocalPosition({-15, -3.5f, 0});
    p.SetLocalScale({0.3f, 0.3f, 0.3f});
    eric->GetTransform().SetLocalPosition({-15, -3.5f, 0});

    co_await Walk(figure, -1, 2);
    co_await Line(bellaBubble, 0);
    co_await Line(princessBubble, 1);
    co_await Walk(bella, 0.4f, 0.5f);
    co_await Line(bellaBubble, 2);

    engine::Tweens::LocalRotate(bella->GetTransform(), {0, 0, 20}, 0.5f);
    co_await engine::WaitSeconds(0.5f);

    // The push: the princess falls over as Bella straightens up.
    engine::Tweens::LocalMove(figure->GetTransform(), {-2, -6, 0}, 0.5f);
    engine::Tweens::LocalRotate(figure->GetTransform(), {0, 0, 90}, 0.5f);
    engine::Tweens::LocalRotate(bella->GetTransform(), {0, 0, 0}, 0.5f);
    co_await engine::WaitSeconds(1);

    co_await Walk(eric, -2.25f, 2);

    engine::Tweens::LocalRotate(figure->GetTransform(), {0, 0, 0}, 0.5f);
    // Returns her to x = -1, where her first walk ended, in the same half second that the wait
    // below covers.
    engine::Tweens::LocalMove(figure->GetTransform(), {-1, -3.5f, 0}, 0.5f);
    co_await engine::WaitSeconds(0.5f);

    co_await Line(ericBubble, 3);
    co_await Line(bellaBubble, 4);
    // Awaited, so Bella has left before the next line is spoken.
    co_await Walk(bella, 15, 1);
    co_await engine::WaitSeconds(1);
    co_await Line(princessBubble, 5);
    co_await Line(ericBubble, 6);
    co_await Line(princessBubble, 7);
    Snapshot();
}

} // namespace Dev::Scripts::GamePlay::GameStory
