/*
 * Declares a chapter that extends the base wiring with two more bubbles and splits its script into
 * private movement routines.
 */
#pragma once
#include "game/story/GameStory.h"

namespace Dev::Scripts::GamePlay::GameStory {

/// Chapter 10: Stacy meets Edward and they leave together.
class GameStory10 : public GameStory {
public:
    engine::Ref<engine::GameObject> stacy;
    engine::Ref<engine::GameObject> edward;

    // Filled by Init from the two characters above, which must be set beforehand.
    engine::Ref<engine::GameObject> stacyBubble;
    engine::Ref<engine::GameObject> edwardBubble;

protected:
    void Init() override;
    engine::Routine Story() override;

private:
    engine::Routine MoveCharactersIntoScene();
    engine::Routine MoveStacyToEdward();
    engine::Routine MoveEdwardAndStacyOffScreen();
};

} // namespace Dev::Scripts::GamePlay::GameStory
