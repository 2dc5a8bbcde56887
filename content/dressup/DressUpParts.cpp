#include "content/GameAssets.h"
#include "content/dressup/DressUpScene.h"
#include "content/scenes/PlayScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/variables/IntegerVariable.h"
#include "game/controller/LevelRoot.h"
#include "game/gameplay/ClickManager.h"

namespace content::dressup {

namespace {

DressUpPlace PlaceIn(PlaySceneParts& parts) {
    DressUpPlace place;
    place.root = &parts.root.GetTransform();
    place.world = &parts.world;
    place.canvas = &parts.canvas;
    place.panels = &parts.panels;
    return place;
}

DressUpAssets AssetsOf(PlaySceneParts& parts) {
    DressUpAssets assets;
    assets.money = &parts.money;
    assets.firstPlay = &parts.firstPlay;
    assets.princessValue =
        engine::Engine::Current().LoadAsset<Sorvane::Variables::IntegerVariable>(assets::kChosenPrincess);
    return assets;
}

// The tap sound's component keeps itself alive across scene loads; one is made with the first play scene.
void EnsureClickManager() {
    if (!engine::Engine::Current().FindFirstObjectOfType<Dev::Scripts::GamePlay::ClickManager>()) {
        engine::GameObject::Create("ClickManager").AddComponent<Dev::Scripts::GamePlay::ClickManager>();
    }
}

} // namespace

void RegisterDressUp(engine::Engine& engine) {
    PlaySceneHooks& hooks = Hooks(engine);
    hooks.Add(PlayKind::Story, [](PlaySceneParts& parts) {
        // The level objects (the chapter among them) are the story holder the flow shows last.
        engine::GameObject* levels = nullptr;
        if (parts.levelRoot && parts.levelRoot->parent) {
            levels = &parts.levelRoot->parent->GetGameObject();
        }
        BuildStoryDressUp(AssetsOf(parts), PlaceIn(parts), levels);
        EnsureClickManager();
    });
}

DressUp BuildPlayDressUp(PlaySceneParts& parts) {
    DressUp out = BuildDressUp(AssetsOf(parts), PlaceIn(parts));
    EnsureClickManager();
    return out;
}

} // namespace content::dressup
