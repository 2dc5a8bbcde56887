#pragma once

namespace content {

inline constexpr const char* kStartScene = "StartScene";

/// The start scene: services, the loading screen, the language and font managers, the two sound players,
/// the loading bar and the start launcher.
void BuildStartScene();

} // namespace content
