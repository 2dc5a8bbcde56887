#include "content/Content.h"

#include "content/kit/Kit.h"
#include "content/scenes/DemoScenes.h"
#include "content/scenes/KitSheet.h"
#include "content/scenes/ServicesScene.h"
#include "engine/core/Engine.h"
#include "engine/render/ArtLibrary.h"
#include "engine/ui/Screen.h"
#include "services/ads/AdConfig.h"

namespace content {

namespace {
constexpr const char* kStartScene = "StartScene";
} // namespace

std::string RegisterContent(engine::Engine& engine) {
    // Every picture the build made is checked here, so a missing one stops the start, not a frame.
    engine.GetService<engine::ArtLibrary>().Open(
        std::string(GLIMMORA_ASSET_DIR) + "/art",
        engine::ArtLibrary::ScaleForScreenHeight(engine.GetService<engine::Screen>().Height()));
    RegisterAdConfig(engine, std::string(GLIMMORA_RESOURCE_DIR) + "/AdConfig.json");
    kit::RegisterFonts(engine);
    RegisterDemo(engine);
    RegisterKitSheet(engine, kDemoHomeScene);
    engine.RegisterScene(kStartScene, [] {
        BuildServiceObjects();
        BuildDemoStart();
    });
    return kStartScene;
}

} // namespace content
