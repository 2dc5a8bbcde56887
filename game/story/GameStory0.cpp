/*
 * Plays a chapter in which two figures slide in from opposite sides over 2 seconds, then take
 * turns speaking. The 2.5 second wait lets both slides finish before the first line.
 */
#include "game/story/GameStory0.h"

#include "engine/tween/Tweens.h"

namespace Dev::Scripts::GamePlay::GameStory {

using engine::Routine;

Routine GameStory0::Story() {
    engine::Transform& s = stacy->GetTransform();
    s.SetLocalPosition({15, -3.5f, 0});
    engine::Tweens::LocalMove(s, {2, -3.5f, 0}, 2);
    ShakeAlongside(stacy.Get(), 2);
    stacyBublle->SetActive(false);

    engine::Transform& p = Figure();
    p.SetLocalPosition({-15, -3.5f, 0});
    ShakeAlongside(&p.GetGameObject(), 2);
    engine::Tweens::LocalMove(p, {-2, -3.5f, 0}, 2);
    p.SetLocalScale({0.3f, 0.3f, 0.3f});
    princessBubble->SetActive(false);

    co_await engine::WaitSeconds(2.5f);
    // Even lines (0, 2, 4, 6) go to Stacy, odd ones to the princess.
    for (int line = 0; line < 8; ++line) {
        co_await Line(line % 2 == 0 ? stacyBublle : princessBubble, line);
    }
    co_await engine::WaitSeconds(1);
    Snapshot();
}

} // namespace Dev::Scripts::GamePlay::GameStory
