#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace Sorvane::Common {

/// Turns about `axis` at `speed` degrees per second of real time, so it keeps turning while the game's time
/// scale is 0.
class Rotator : public engine::Behaviour {
public:
    float speed = 0;
    engine::Vector3 axis;
    engine::Space space = engine::Space::Self;

    void OnUpdate() override;
};

} // namespace Sorvane::Common
