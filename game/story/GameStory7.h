#pragma once
#include "game/story/GameStory.h"

namespace Dev::Scripts::GamePlay::GameStory {

/// Chapter 7: Eric and Stacy join the princess and cheer.
class GameStory7 : public GameStory {
public:
    engine::Ref<engine::GameObject> stacy;
    engine::Ref<engine::GameObject> eric;

    engine::Ref<engine::GameObject> ericBubble;
    engine::Ref<engine::GameObject> stacyBubble;

protected:
    void Init() override;
    engine::Routine Story() override;

private:
    engine::Routine MoveEricAndStacyIntoScene();
    engine::Routine GroupCheer();
};

} // namespace Dev::Scripts::GamePlay::GameStory
