#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace content {

/// Registers every authored scene, template and asset with the engine; returns the start scene's
/// name, or an empty text when there is none.
std::string RegisterContent(engine::Engine& engine);

} // namespace content
