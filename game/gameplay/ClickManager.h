#pragma once
#include "engine/core/Behaviour.h"

namespace Dev::Scripts::GamePlay {

/// Plays the tap sound on every press anywhere in the game; lives across scene loads.
class ClickManager : public engine::Behaviour {
public:
    void OnCreate() override;
    void OnUpdate() override;
};

} // namespace Dev::Scripts::GamePlay
