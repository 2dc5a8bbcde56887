/*
 * Plays a chapter in which two figures walk in together and a conversation follows. The script
 * looks up and hides the bubbles first, then awaits one line at a time.
 */
#include "game/story/GameStory2.h"

#include "engine/tween/Tweens.h"

namespace Dev::Scripts::GamePlay::GameStory {

using engine::GameObject;
using engine::Ref;
using engine::Routine;

Routine GameStory2::Story() {
    Ref<GameObject> stacyBubble(BubbleOf(stacy.Get()));
    Ref<GameObject> bellaBubble(BubbleOf(bella.Get()));
    Ref<GameObject> ericBubble(BubbleOf(eric.Get()));
    princessBubble->SetActive(false);
    stacyBubble->SetActive(false);
    bellaBubble->SetActive(false);
    ericBubble->SetActive(false);

    engine::Transform& p = Figure();
    p.SetLocalPosition({-15, -3, 0});
    stacy->GetTransform().SetLocalPosition({-16, -3, 0});

    engine::Tweens::LocalMoveX(p, -1, 2);
    p.SetLocalScale({0.3f, 0.3f, 0.3f});
    ShakeAlongside(&p.GetGameObject(), 2);
    // Started, not awaited, so both walks overlap; the 2 second wait below covers them.
    StartRoutine(Walk(stacy, -3, 2));
    co_await engine::WaitSeconds(2);

    co_await Line(ericBubble, 0);
    // The princess speaks the odd lines, Bella 2, 4 and 6.
    for (int line = 1; line < 8; ++line) {
        co_await Line(line % 2 == 1 ? princessBubble : bellaBubble, line);
    }
    Snapshot();
}

} // namespace Dev::Scripts::GamePlay::GameStory
