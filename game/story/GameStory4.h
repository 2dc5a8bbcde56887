/*
 * Declares a chapter whose Story override hands its timed compliment display to one private
 * coroutine.
 */
#pragma once
#include "game/story/GameStory.h"
#include <vector>

namespace Dev::Scripts::GamePlay::GameStory {

/// Chapter 4: compliments pop up around the princess under camera flashes.
class GameStory4 : public GameStory {
public:
    engine::Ref<engine::GameObject> bella;
    engine::Ref<engine::GameObject> eric;
    engine::Ref<engine::GameObject> leftBubble;
    // Needs at least one entry, as the display draws an index from it on each pass.
    std::vector<engine::Ref<engine::GameObject>> complimentTexts;

    // Init overwrites both from bella and eric.
    engine::Ref<engine::GameObject> bellaBubble;
    engine::Ref<engine::GameObject> ericBubble;

protected:
    void Init() override;
    engine::Routine Story() override;

private:
    engine::Routine ShowCompliments();
};

} // namespace Dev::Scripts::GamePlay::GameStory
