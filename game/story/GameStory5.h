#pragma once
#include "game/story/GameStory.h"

namespace engine {
class SpriteRenderer;
}

namespace Dev::Scripts::GamePlay::GameStory {

/// Chapter 5: the birthday party; the view pans into the party room and Eric fetches the cake.
class GameStory5 : public GameStory {
public:
    engine::Ref<engine::GameObject> stacy;
    engine::Ref<engine::GameObject> eric;
    engine::Ref<engine::GameObject> cake;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<engine::SpriteRenderer> curtain;

    engine::Ref<engine::GameObject> ericBubble;
    engine::Ref<engine::GameObject> stacyBubble;

protected:
    void Init() override;
    engine::Routine Story() override;

private:
    engine::Routine MoveCharactersIntoScene();
    engine::Routine MoveIntoBirthdayRoom();
    engine::Routine MoveEricToCake();
};

} // namespace Dev::Scripts::GamePlay::GameStory
