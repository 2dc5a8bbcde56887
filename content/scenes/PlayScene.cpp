/*
 * Builds the main object of the story and battle scenes in code and registers it, the two scenes
 * and the level templates with the engine. BuildPlayRoot assembles camera, world, canvases, popups
 * and coin bar, adds the level objects for the story only, and then hands the result to the
 * content hooks. The hooks live in an engine asset, so content has to add them before a root is
 * built; a later one misses the roots that already exist. The level templates fill themselves
 * through the same asset.
 */
#include "content/scenes/PlayScene.h"

#include <string>

#include "content/GameAssets.h"
#include "content/scenes/GameUi.h"
#include "content/scenes/SceneFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/IntegerVariable.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/controller/GameController.h"
#include "game/controller/LevelMap.h"
#include "game/controller/LevelRoot.h"
#include "game/controller/LevelsData.h"
#include "game/ui/GameScene/GamePopupController.h"

namespace content {

using engine::Engine;
using engine::GameObject;

namespace {

// Levels count from 1 in the template names, while chapters count from 0. The templates and the
// lists in LevelsData are both filled up to this number, which keeps them in step.
constexpr int kLevelCount = 11;

GameObject& BuildPlayRoot(PlayKind kind) {
    const bool story = kind == PlayKind::Story;
    GameObject& root = GameObject::Create(story ? "GameSceneRoot" : "BattleSceneRoot");
    // The world's camera frames the 1080 x 1920 reference as 10.8 x 19.2 units around the origin.
    GameObject& cameraObject = GameObject::Create("Main Camera", root.GetTransform());
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    // The orthographic size is half the visible height: 19.2 / 2 = 9.6, which makes one unit 100
    // reference pixels.
    camera.SetOrthographicSize(9.6f);
    camera.SetMain(true);
    GameObject& world = GameObject::Create("World", root.GetTransform());
    // In the world, behind everything, so that the figure and the chapters draw over it.
    GameObject& background = GameObject::Create("Background", world.GetTransform());
    auto& backdrop = background.AddComponent<engine::SpriteRenderer>();
    backdrop.SetSprite(&Art(story ? "ui/game_bg" : "ui/battle_bg"));
    backdrop.SetSortingOrder(-1000);

    // RootCanvas takes no parent, so both canvases are attached to the root afterwards to make
    // them part of the template's tree.
    engine::Canvas& canvas = ui::RootCanvas("SceneCanvas", 0);
    canvas.GetTransform().SetParent(&root.GetTransform(), false);
    engine::RectTransform& panels = ui::Fill("Panels", canvas.GetTransform());

    // Order 10 puts the popups over the scene canvas at 0 and leaves them under the top bar at 40.
    engine::Canvas& popupCanvas = ui::RootCanvas("Popups", 10);
    popupCanvas.GetTransform().SetParent(&root.GetTransform(), false);
    auto& popups = popupCanvas.GetGameObject().AddComponent<Dev::Scripts::UI::GameScene::GamePopupController>();
    popups.canvas = &popupCanvas;
    Engine& engine = Engine::Current();
    // The popups are looked up by name while the root is being built, so RegisterPopups must have
    // run by then. The third entry is the only one that differs between the two kinds.
    popups.popupPrefabs = {engine.FindTemplate("GamePopup"), engine.FindTemplate("SettingsPopup"),
                           engine.FindTemplate(story ? "DoneGamePopup" : "BattleDonePopup")};

    CoinBar coins = BuildCoinBar(root);

    LevelRoot* levelRoot = nullptr;
    // A battle root gets neither LevelRoot nor GameController, so `levelRoot` stays null there and
    // battle hooks must not follow it. The level objects themselves go under World, where the
    // camera frames them.
    if (story) {
        GameObject& controllerObject = GameObject::Create("GameController", root.GetTransform());
        GameObject& levels = GameObject::Create("Levels", world.GetTransform());
        levelRoot = &controllerObject.AddComponent<LevelRoot>();
        levelRoot->parent = &levels.GetTransform();
        levelRoot->levels = &Asset<LevelsData>(assets::kLevelsData);
        auto& controller = controllerObject.AddComponent<Dev::Scripts::Controller::GameController>();
        controller.root = levelRoot;
        controller.currentLevel = &Asset<Sorvane::Variables::IntegerVariable>(assets::kCurrentLevel);
        controller.moneyValue = &Asset<Sorvane::Variables::ShortDoubleVariable>(assets::kMoney);
    }

    PlaySceneParts parts{
        .kind = kind,
        .root = root,
        .world = world.GetTransform(),
        .canvas = canvas,
        .panels = panels,
        .topBar = coins.bar,
        .popups = popups,
        .money = Asset<Sorvane::Variables::ShortDoubleVariable>(assets::kMoney),
        .firstPlay = Asset<Sorvane::Variables::BooleanVariable>(assets::kFirstPlay),
        .currentLevel = Asset<Sorvane::Variables::IntegerVariable>(assets::kCurrentLevel),
        .levelRoot = levelRoot,
    };
    // `parts` is a local of this call: a hook that sets up later work has to capture the members
    // it needs, not `parts` itself.
    Hooks(engine).Run(parts);
    return root;
}

void RegisterLevels(Engine& engine) {
    for (int level = 1; level <= kLevelCount; ++level) {
        engine.RegisterTemplate("Level" + std::to_string(level), [level]() -> GameObject& {
            GameObject& go = GameObject::Create("Level" + std::to_string(level));
            auto& map = go.AddComponent<LevelMap>();
            map.levelsData = &Asset<LevelsData>(assets::kLevelsData);
            // Level1 builds chapter 0 and Level11 chapter 10. The builder is fetched when a level
            // is made, so SetChapter may come after this registration.
            Hooks(Engine::Current()).BuildChapter(go.GetTransform(), level - 1);
            return go;
        });
    }
    engine.RegisterAsset<LevelsData>(assets::kLevelsData, [](LevelsData& data) {
        for (int level = 1; level <= kLevelCount; ++level) {
            data.levels.push_back(Engine::Current().FindTemplate("Level" + std::to_string(level)));
            // The two lists run in parallel: index 0 holds Level1 and its reward, index 10 holds
            // Level11 and its reward.
            data.rewards.push_back(100);
        }
    });
}

} // namespace

// Duplicates are kept: a hook added twice for one kind runs twice.
void PlaySceneHooks::Add(PlayKind kind, Hook hook) {
    hooks_.emplace_back(kind, std::move(hook));
}

void PlaySceneHooks::Run(PlaySceneParts& parts) const {
    // A hook must not call Add on this registry, since growing the vector would invalidate the
    // iteration that is running it.
    for (const auto& [kind, hook] : hooks_) {
        if (kind == parts.kind) {
            hook(parts);
        }
    }
}

void PlaySceneHooks::BuildChapter(engine::Transform& level, int chapter) const {
    // Calling an empty std::function would throw, hence the test. The marker carries the chapter's
    // number, so Level3 gets "ChapterMarker2".
    if (chapter_) {
        chapter_(level, chapter);
    } else {
        GameObject::Create("ChapterMarker" + std::to_string(chapter), level);
    }
}

// The asset is dereferenced straight away, so it has to be registered before the first call.
PlaySceneHooks& Hooks(Engine& engine) {
    return *engine.LoadAsset<PlaySceneHooks>("PlaySceneHooks");
}

void RegisterPlayScenes(Engine& engine) {
    RegisterLevels(engine);
    engine.RegisterTemplate("GameSceneRoot", []() -> GameObject& { return BuildPlayRoot(PlayKind::Story); });
    engine.RegisterTemplate("BattleSceneRoot", []() -> GameObject& { return BuildPlayRoot(PlayKind::Battle); });
    // The scene names its root template and leaves the building to the launcher, so nothing is
    // created at registration.
    engine.RegisterScene(kGameScene, [] { AddGameLauncher({"GameSceneRoot"}); });
    engine.RegisterScene(kBattleScene, [] { AddGameLauncher({"BattleSceneRoot"}); });
}

} // namespace content
