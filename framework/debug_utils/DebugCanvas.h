#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace Sorvane::DebugUtils {

/// A canvas for development only: it removes its object on its first frame.
class DebugCanvas : public engine::Behaviour {
public:
    void OnStart() override { engine::Destroy(GetGameObject()); }
};

} // namespace Sorvane::DebugUtils
