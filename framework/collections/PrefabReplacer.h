#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace Sorvane::EditorUtils {

/// Authoring tool that replaces scene objects with a template; no run-time behaviour.
class PrefabReplacer : public engine::Behaviour {
public:
    const engine::Template* prefab = nullptr;
};

} // namespace Sorvane::EditorUtils
