#pragma once
#include <vector>

#include "framework/core/BaseMono.h"

namespace engine {
class Template;
}

namespace Sorvane::Core {

/// Starts a scene: prepares the pool in `pools`, makes every template of `prefabs` at the root of the active
/// scene, then calls Initialize on every entity inside the new objects, inactive ones included.
class BaseLauncher : public BaseMono {
public:
    /// Authored: the scene's main objects, made in this order.
    std::vector<const engine::Template*> prefabs;

    /// The launch step; it replaces the empty entity step.
    void Initialize() override;
};

} // namespace Sorvane::Core
