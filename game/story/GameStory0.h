/*
 * Declares a chapter that adds its own scene references to the shared base and supplies the script
 * as Story.
 */
#pragma once
#include "game/story/GameStory.h"

namespace Dev::Scripts::GamePlay::GameStory {

/// Chapter 0: the princess meets Stacy.
class GameStory0 : public GameStory {
public:
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> stacy;
    engine::Ref<engine::GameObject> stacyBublle;

protected:
    engine::Routine Story() override;
};

} // namespace Dev::Scripts::GamePlay::GameStory
