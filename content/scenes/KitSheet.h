#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

/// The kit sheet: every piece of the interface kit in each state, one scene per language
/// ("KitSheet.en", "KitSheet.ko", ...).
inline constexpr const char* kKitSheetScene = "KitSheet";

/// Registers the sheets; the close button of each goes back to `returnScene`.
void RegisterKitSheet(engine::Engine& engine, std::string returnScene);
/// The sheet's scene for the device's language (English when the sheet does not speak it).
std::string KitSheetForDevice(engine::Engine& engine);
/// The language codes the sheet has scenes for.
const std::vector<std::string>& KitSheetLanguages();

} // namespace content
