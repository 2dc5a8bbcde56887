#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers the popup templates of the home and play scenes: "HomePopup", "SettingsPopup", "DailyPopup",
/// "GamePopup", "DoneGamePopup", "BattleDonePopup".
void RegisterPopups(engine::Engine& engine);

} // namespace content
