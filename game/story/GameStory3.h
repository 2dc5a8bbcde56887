/*
 * Declares one story chapter as a GameStory subclass, with overridden Init and Story hooks and two
 * private coroutine steps.
 */
#pragma once
#include "game/story/GameStory.h"
#include <string>

namespace Dev::Scripts::GamePlay::GameStory {

/// Chapter 3: the swimsuit shop, whose assistant fetches three swimsuits.
class GameStory3 : public GameStory {
public:
    engine::Ref<engine::GameObject> shopAssistantBubble;
    engine::Ref<engine::GameObject> shopAssistant;
    engine::Ref<engine::GameObject> swimsuit1;
    engine::Ref<engine::GameObject> swimsuit2;
    engine::Ref<engine::GameObject> swimsuit3;

    engine::Vector3 assistantStartPos;
    engine::Vector3 assistantOffscreenPos;

protected:
    void Init() override;
    engine::Routine Story() override;

private:
    engine::Routine MoveCharactersIntoShop();
    // Both arguments are taken by value, so the suspended coroutine keeps its own reference and
    // text after the caller's go away.
    engine::Routine ShowSwimsuit(engine::Ref<engine::GameObject> swimsuit, std::string message);
};

} // namespace Dev::Scripts::GamePlay::GameStory
