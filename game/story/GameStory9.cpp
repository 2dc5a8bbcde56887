/*
 * Plays a shop visit in which an assistant leaves, returns and presents three dresses one after
 * another. Init records where the assistant stands and shrinks the dresses to nothing, and Story
 * relies on both. Movement tweens run unawaited beneath an awaited shake or walk, which sets the
 * pace of the step.
 */
#include "game/story/GameStory9.h"

#include <utility>

#include "engine/tween/Tweens.h"

namespace Dev::Scripts::GamePlay::GameStory {

using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Routine;

void GameStory9::Init() {
    GameStory::Init();
    stacyBubble = BubbleOf(stacy.Get());
    // Read before any step moves the assistant, as the entrance and the return both lead back to
    // this place. The offscreen point differs only in x, so the exit is purely horizontal.
    assistantStartPos = shopAssistant->GetTransform().LocalPosition();
    assistantOffscreenPos = {15, assistantStartPos.y, assistantStartPos.z};
    for (const Ref<GameObject>& dress : {dress1, dress2, dress3}) {
        // Zero scale keeps the dresses unseen and gives ShowDress a start for its growth to full
        // size.
        dress->GetTransform().SetLocalScale({0, 0, 0});
    }
    shopAssistantBubble->SetActive(false);
    stacyBubble->SetActive(false);
}

Routine GameStory9::MoveCharactersIntoShop() {
    engine::Transform& p = Figure();
    p.SetLocalPosition({-15, -1, 0});
    // Stacy starts one unit behind the princess but ends two ahead, covering 15 units to her 12 in
    // the same 1.5 s.
    stacy->GetTransform().SetLocalPosition({-16, -1, 0});
    shopAssistant->GetTransform().SetLocalPosition(assistantStartPos);
    MoveX(p.GetGameObject(), -3, 1.5f, Ease::OutQuad);
    ShakeAlongside(&p.GetGameObject(), 1.5f);
    co_await Walk(stacy, -1, 1.5f, Ease::OutQuad);
}

Routine GameStory9::ShowDress(Ref<GameObject> dress, std::string message) {
    dress->SetActive(true);
    // Grows while the message is being shown; the routine ends one second after the dialogue does.
    engine::Tweens::Scale(dress->GetTransform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
    Routine line = ShowDialogue(shopAssistantBubble, std::move(message), true);
    co_await std::move(line);
    co_await engine::WaitSeconds(1);
}

Routine GameStory9::Story() {
    co_await MoveCharactersIntoShop();
    co_await Line(shopAssistantBubble, 0);
    co_await Line(princessBubble, 1);
    co_await Line(shopAssistantBubble, 2);

    engine::Transform& assistant = shopAssistant->GetTransform();
    engine::Tweens::LocalMove(assistant, assistantOffscreenPos, 1).SetEase(Ease::InQuad);
    // The exit takes 1 s and this shake 1.5 s, so the assistant stays away for about half a second
    // before the return starts.
    co_await ShakeCharacter(shopAssistant, 1.5f);
    engine::Tweens::LocalMove(assistant, assistantStartPos, 1).SetEase(Ease::OutQuad);
    co_await ShakeCharacter(shopAssistant, 1);
    co_await engine::WaitSeconds(0.5f);

    // These keys carry the numbers 3 to 5, which the Line calls in this routine leave out between
    // 2 and 6.
    const std::pair<Ref<GameObject>, const char*> shown[] = {
        {dress1, "scene_dialogue_3"}, {dress2, "scene_dialogue_4"}, {dress3, "scene_dialogue_5"}};
    for (const auto& [dress, key] : shown) {
        std::string message = GetText(key);
        Routine show = ShowDress(dress, std::move(message));
        // Awaiting here keeps the messages from sharing the one bubble at the same time. Dresses
        // already shown keep their full size.
        co_await std::move(show);
    }
    co_await Line(stacyBubble, 6);
    Snapshot();
}

} // namespace Dev::Scripts::GamePlay::GameStory
