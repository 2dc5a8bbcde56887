/*
 * Declares a chapter whose Story override is split into two private walking steps.
 */
#pragma once
#include "game/story/GameStory.h"

namespace Dev::Scripts::GamePlay::GameStory {

/// Chapter 6: Bella runs away.
class GameStory6 : public GameStory {
public:
    engine::Ref<engine::GameObject> bella;
    engine::Ref<engine::GameObject> eric;

    // Filled by Init from bella and eric, which must be assigned before it runs.
    engine::Ref<engine::GameObject> bellaBubble;
    engine::Ref<engine::GameObject> ericBubble;

protected:
    void Init() override;
    engine::Routine Story() override;

private:
    engine::Routine MovePrincessIntoScene();
    engine::Routine BellaRunsAway();
};

} // namespace Dev::Scripts::GamePlay::GameStory
