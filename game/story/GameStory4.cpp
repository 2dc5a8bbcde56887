/*
 * Plays a chapter as one coroutine in which an awaited step ends before the next begins. Init
 * derives two bubbles from their characters and hides them together with the compliments. The
 * middle step then flashes random compliments in a timed loop and starts the photo effect
 * alongside, so the effect does not hold up the timing.
 */
#include "game/story/GameStory4.h"

#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace Dev::Scripts::GamePlay::GameStory {

using engine::GameObject;
using engine::Ref;
using engine::Routine;

void GameStory4::Init() {
    GameStory::Init();
    bellaBubble = BubbleOf(bella.Get());
    ericBubble = BubbleOf(eric.Get());
    for (const Ref<GameObject>& compliment : complimentTexts) {
        compliment->SetActive(false);
    }
    leftBubble->SetActive(false);
    bellaBubble->SetActive(false);
    ericBubble->SetActive(false);
}

// Makes ten passes of 0.5 s: elapsed grows by 0.5 before the test and reaches 5 on the tenth. With
// the closing second that is about 6 s. complimentTexts must not be empty, since the drawn index
// is used unchecked.
Routine GameStory4::ShowCompliments() {
    constexpr float duration = 5, interval = 0.5f;
    float elapsed = 0;
    engine::Random& random = engine::Engine::Current().GetRandom();
    do {
        const int index = random.Range(0, static_cast<int32_t>(complimentTexts.size()));
        Ref<GameObject> compliment = complimentTexts[static_cast<size_t>(index)];
        if (!compliment->ActiveSelf()) {
            compliment->SetActive(true);
            const float x = random.Range(-3.0f, 3.0f);
            const float y = random.Range(-6.5f, -4.5f);
            engine::Transform& t = compliment->GetTransform();
            t.SetLocalPosition({x, y, 0});
            // Starting at zero gives the pop-up its growth, which takes 0.3 s of the 0.4 s the
            // text stays up.
            t.SetLocalScale({0, 0, 0});
            engine::Tweens::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
            StartRoutine(PhotoEffect());
        }
        elapsed += interval;
        co_await engine::WaitSeconds(interval - 0.1f);
        compliment->SetActive(false);
        // The gap keeps a text that is drawn twice in a row visibly separate.
        co_await engine::WaitSeconds(0.1f);
    } while (elapsed < duration);
    co_await engine::WaitSeconds(1);
}

Routine GameStory4::Story() {
    Figure().SetLocalPosition({-15, -1.2f, 0});
    co_await Line(bellaBubble, 0);
    co_await Line(leftBubble, 1);
    co_await Walk(princess(), -2.4f, 1.5f, engine::Ease::OutQuad);
    co_await Line(princessBubble, 2);
    co_await ShowCompliments();
    co_await Line(bellaBubble, 3);
    co_await Walk(bella, 15, 1.5f, engine::Ease::InQuad);
    co_await Line(ericBubble, 4);
    co_await Line(princessBubble, 5);
    Snapshot();
}

} // namespace Dev::Scripts::GamePlay::GameStory
