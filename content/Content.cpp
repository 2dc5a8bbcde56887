#include "content/Content.h"

#include "content/scenes/DemoScenes.h"
#include "content/scenes/ServicesScene.h"
#include "engine/core/Engine.h"
#include "services/ads/AdConfig.h"

namespace content {

namespace {
constexpr const char* kStartScene = "StartScene";
} // namespace

std::string RegisterContent(engine::Engine& engine) {
    RegisterAdConfig(engine, std::string(GLIMMORA_RESOURCE_DIR) + "/AdConfig.json");
    RegisterDemo(engine);
    engine.RegisterScene(kStartScene, [] {
        BuildServiceObjects();
        BuildDemoStart();
    });
    return kStartScene;
}

} // namespace content
