#pragma once
#include "game/story/GameStory.h"

namespace Dev::Scripts::GamePlay::GameStory {

/// Chapter 1: Bella knocks the princess over and Eric helps her up.
class GameStory1 : public GameStory {
public:
    engine::Ref<engine::GameObject> bella;
    engine::Ref<engine::GameObject> eric;

protected:
    engine::Routine Story() override;
};

} // namespace Dev::Scripts::GamePlay::GameStory
