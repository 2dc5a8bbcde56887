#pragma once
#include "game/story/GameStory.h"

namespace Dev::Scripts::GamePlay::GameStory {

/// Chapter 8: a car passes, Stacy falls and Edward helps her up.
class GameStory8 : public GameStory {
public:
    engine::Ref<engine::GameObject> stacy;
    engine::Ref<engine::GameObject> edward;
    engine::Ref<engine::GameObject> car;

    engine::Ref<engine::GameObject> stacyBubble;
    engine::Ref<engine::GameObject> edwardBubble;

protected:
    void Init() override;
    engine::Routine Story() override;

private:
    engine::Routine StacyFalls();
    engine::Routine EdwardSavesStacy();
    engine::Routine EdwardLeaves();
    engine::Routine MovePrincessToStacy();
};

} // namespace Dev::Scripts::GamePlay::GameStory
