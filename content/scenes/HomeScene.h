#pragma once

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kHomeScene = "HomeScene";

/// Registers the home scene and its templates ("HomeCanvas", "HomePopups").
void RegisterHomeScene(engine::Engine& engine);

} // namespace content
