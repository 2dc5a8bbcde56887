#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Scene names of the framework demonstration that stands in for the game's screens.
inline constexpr const char* kDemoHomeScene = "DemoHome";
inline constexpr const char* kDemoPlayScene = "DemoPlay";

/// Registers the demonstration's assets, templates and scenes: a home screen with a popup stack, flying
/// coins and a scene change behind the loading screen.
void RegisterDemo(engine::Engine& engine);
/// Builds the start scene's kept-alive loading screen and the launcher that opens the home screen.
void BuildDemoStart();

} // namespace content
