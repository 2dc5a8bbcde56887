#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}

namespace Dev::Scripts::GamePlay::Battle {

/// One item bubble of an opponent's outfit; hidden until the contest reveals it.
class CompetitorBubble : public engine::Behaviour {
public:
    /// The picture of the opponent's item.
    engine::Ref<engine::Sprite> sprite;

    /// Sizes the bubble's item image as the player's bubbles are sized (65 px on the longer side).
    void DoEnable();

    void OnCreate() override;
};

} // namespace Dev::Scripts::GamePlay::Battle
