#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

/// The kit sheet: every piece of the interface kit in each state, one scene per language
/// ("KitSheet.en", "KitSheet.ko", ...), and "KitSheet" in the device's language.
inline constexpr const char* kKitSheetScene = "KitSheet";

void RegisterKitSheet(engine::Engine& engine);
/// The language codes the sheet has scenes for.
const std::vector<std::string>& KitSheetLanguages();

} // namespace content
