#include "content/Content.h"

#include "content/GameAssets.h"
#include "content/battle/ContestScene.h"
#include "content/dressup/DressUpScene.h"
#include "content/kit/Kit.h"
#include "content/scenes/HomeScene.h"
#include "content/scenes/KitSheet.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/Popups.h"
#include "content/scenes/SceneFrame.h"
#include "content/scenes/StartScene.h"
#include "content/story/StoryChapters.h"
#include "engine/core/Engine.h"
#include "engine/render/ArtLibrary.h"
#include "engine/ui/Screen.h"
#include "services/ads/AdConfig.h"

namespace content {

std::string RegisterContent(engine::Engine& engine) {
    // Every picture the build made is checked here, so a missing one stops the start, not a frame.
    engine.GetService<engine::ArtLibrary>().Open(
        std::string(GLIMMORA_ASSET_DIR) + "/art",
        engine::ArtLibrary::ScaleForScreenHeight(engine.GetService<engine::Screen>().Height()));
    RegisterAdConfig(engine, std::string(GLIMMORA_RESOURCE_DIR) + "/AdConfig.json");
    kit::RegisterFonts(engine);
    RegisterGameAssets(engine);
    RegisterKitSheet(engine);

    // The parts of the play scenes register their hooks here, each from its own file, before the scenes.
    dressup::RegisterDressUp(engine);
    story::RegisterStory(engine);
    battle::RegisterContest(engine);

    RegisterCoinTemplate(engine);
    RegisterPopups(engine);
    RegisterHomeScene(engine);
    RegisterPlayScenes(engine);
    engine.RegisterScene(kStartScene, [] { BuildStartScene(); });
    return kStartScene;
}

} // namespace content
