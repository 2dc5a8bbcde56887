#include "framework/core/BaseLauncher.h"

#include "engine/core/Engine.h"
#include "framework/object_pooling/Pools.h"

namespace Sorvane::Core {

void BaseLauncher::Initialize() {
    pools->Initialize();
    // Every object is made before any entity is initialised, so an Initialize may rely on all of them.
    std::vector<engine::Ref<BaseMono>> entities;
    for (const engine::Template* prefab : prefabs) {
        if (!prefab) {
            throw engine::ArgumentException("The Object you want to instantiate is null.");
        }
        engine::GameObject& obj = engine::Instantiate(*prefab);
        for (BaseMono* entity : obj.GetComponentsInChildren<BaseMono>(true)) {
            entities.emplace_back(entity);
        }
    }
    for (const engine::Ref<BaseMono>& entity : entities) {
        // An entity destroyed at once by an earlier Initialize has nothing left to initialise.
        if (BaseMono* live = entity.Get()) {
            live->Initialize();
        }
    }
}

} // namespace Sorvane::Core
