#pragma once
#include "game/story/GameStory.h"

namespace Dev::Scripts::GamePlay::GameStory {

/// Chapter 2: a talk with Eric and Bella, Stacy along.
class GameStory2 : public GameStory {
public:
    engine::Ref<engine::GameObject> stacy;
    engine::Ref<engine::GameObject> eric;
    engine::Ref<engine::GameObject> bella;

protected:
    engine::Routine Story() override;
};

} // namespace Dev::Scripts::GamePlay::GameStory
