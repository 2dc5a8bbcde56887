#pragma once
#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace Sorvane::ObjectPooling {

/// The mark of a pooled instance: the template it was made from, which keys its wait queue.
/// An object without it is not a pooled object.
class PooledObjectId : public engine::Component {
public:
    const engine::Template* prefab = nullptr;
};

} // namespace Sorvane::ObjectPooling
