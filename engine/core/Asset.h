#pragma once
#include "engine/core/Object.h"

namespace engine {

/// A shared, authored data object: one instance per engine, referenced from every scene.
class Asset : public Object {
public:
    /// Runs when the asset is loaded (and again when it is reloaded).
    virtual void OnAfterLoad() {}
    /// Runs before the asset would be written back to storage.
    virtual void OnBeforeSave() {}
};

} // namespace engine
