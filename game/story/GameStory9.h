/*
 * Declares a shop chapter whose Story override uses one coroutine for the entrance and another for
 * each dress.
 */
#pragma once
#include "game/story/GameStory.h"
#include <string>

namespace Dev::Scripts::GamePlay::GameStory {

/// Chapter 9: the dress shop, visited with Stacy.
class GameStory9 : public GameStory {
public:
    engine::Ref<engine::GameObject> shopAssistantBubble;
    engine::Ref<engine::GameObject> shopAssistant;
    engine::Ref<engine::GameObject> dress1;
    engine::Ref<engine::GameObject> dress2;
    engine::Ref<engine::GameObject> dress3;
    engine::Ref<engine::GameObject> stacy;

    // Both are set by Init from the assistant's placement in the scene, so a value assigned
    // earlier is lost.
    engine::Vector3 assistantStartPos;
    engine::Vector3 assistantOffscreenPos;
    engine::Ref<engine::GameObject> stacyBubble;

protected:
    void Init() override;
    engine::Routine Story() override;

private:
    engine::Routine MoveCharactersIntoShop();
    // By-value parameters live in the coroutine's own frame and stay valid while it is suspended.
    engine::Routine ShowDress(engine::Ref<engine::GameObject> dress, std::string message);
};

} // namespace Dev::Scripts::GamePlay::GameStory
