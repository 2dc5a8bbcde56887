/*
 * Plays a shop chapter: a talk, the assistant's trip off screen and back, then three swimsuits
 * shown one after another. Init stores the positions and shrinks the swimsuits, and the routines
 * rely on both.
 */
#include "game/story/GameStory3.h"

#include <utility>

#include "engine/tween/Tweens.h"

namespace Dev::Scripts::GamePlay::GameStory {

using engine::GameObject;
using engine::Ref;
using engine::Routine;

void GameStory3::Init() {
    GameStory::Init();
    // Read before anything moves, because this is the place the assistant later returns to. The
    // offscreen point changes x alone.
    assistantStartPos = shopAssistant->GetTransform().LocalPosition();
    assistantOffscreenPos = {15, assistantStartPos.y, assistantStartPos.z};
    // Scale zero hides the swimsuits until ShowSwimsuit grows them to 1.
    for (const Ref<GameObject>& swimsuit : {swimsuit1, swimsuit2, swimsuit3}) {
        swimsuit->GetTransform().SetLocalScale({0, 0, 0});
    }
    shopAssistantBubble->SetActive(false);
}

Routine GameStory3::MoveCharactersIntoShop() {
    engine::Transform& p = Figure();
    p.SetLocalPosition({-15, -1, 0});
    shopAssistant->GetTransform().SetLocalPosition(assistantStartPos);
    co_await Walk(&p.GetGameObject(), -3, 1.5f, engine::Ease::OutQuad);
}

Routine GameStory3::ShowSwimsuit(Ref<GameObject> swimsuit, std::string message) {
    swimsuit->SetActive(true);
    engine::Tweens::Scale(swimsuit->GetTransform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
    Routine line = ShowDialogue(shopAssistantBubble, std::move(message), true);
    co_await std::move(line);
    co_await engine::WaitSeconds(1);
}

Routine GameStory3::Story() {
    co_await MoveCharactersIntoShop();
    co_await Line(shopAssistantBubble, 0);
    co_await Line(princessBubble, 1);
    co_await Line(shopAssistantBubble, 2);

    engine::Transform& assistant = shopAssistant->GetTransform();
    engine::Tweens::LocalMove(assistant, assistantOffscreenPos, 1).SetEase(engine::Ease::InQuad);
    // The move takes 1 second and the wobble 1.5, so the assistant stays out of view for half a
    // second before coming back.
    co_await ShakeCharacter(shopAssistant, 1.5f);
    engine::Tweens::LocalMove(assistant, assistantStartPos, 1).SetEase(engine::Ease::OutQuad);
    co_await ShakeCharacter(shopAssistant, 1);
    co_await engine::WaitSeconds(0.5f);

    const std::pair<Ref<GameObject>, const char*> shown[] = {
        {swimsuit1, "scene_dialogue_3"}, {swimsuit2, "scene_dialogue_4"}, {swimsuit3, "scene_dialogue_5"}};
    for (const auto& [swimsuit, key] : shown) {
        std::string message = GetText(key);
        Routine show = ShowSwimsuit(swimsuit, std::move(message));
        co_await std::move(show);
    }
    co_await Line(princessBubble, 6);
    Snapshot();
}

} // namespace Dev::Scripts::GamePlay::GameStory
