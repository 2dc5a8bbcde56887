#pragma once
#include <cstdint>

namespace engine {
class Template;
}

namespace Sorvane::ObjectPooling {

/// One authored entry of a pool: a template and how many of its instances to make in advance.
struct PoolData {
    const engine::Template* prefab = nullptr;
    int32_t preSpawn = 0;
};

} // namespace Sorvane::ObjectPooling
