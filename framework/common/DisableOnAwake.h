#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Sorvane::Common {

/// Switches its own object off as soon as the component is created.
class DisableOnAwake : public engine::Behaviour {
public:
    void OnCreate() override { GetGameObject().SetActive(false); }
};

} // namespace Sorvane::Common
