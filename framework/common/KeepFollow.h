#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Sorvane::Common {

/// Every frame, moves to the target's world position plus `offset`.
class KeepFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    /// World units.
    engine::Vector3 offset;

    void OnUpdate() override { GetTransform().SetPosition(target->Position() + offset); }
};

} // namespace Sorvane::Common
