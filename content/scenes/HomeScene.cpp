/*
 * Registers the home scene as two templates, the canvas with its coin bar and the popup stack,
 * which the scene's launcher receives by name. The popup canvas sorts at 10, above the home canvas
 * at 0, and also carries the prefetch for the screens that can follow.
 */
#include "content/scenes/HomeScene.h"

#include "content/GameAssets.h"
#include "content/scenes/Followers.h"
#include "content/scenes/GameUi.h"
#include "content/scenes/SceneFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/ui/LoadingScreen.h"
#include "game/ui/HomeScene/DailyPopup.h"
#include "game/ui/HomeScene/HomePopupController.h"
#include "game/ui/SettingsPopup.h"

namespace content {

using engine::Engine;
using engine::GameObject;

namespace {

// Returns a plain root with the canvas beneath it; the coin bar is built on that root, not on the
// canvas. The title art ends at 700 + 298 = 998, just under kMediumRectangleBottom at 1020.
GameObject& BuildHomeCanvas() {
    GameObject& root = GameObject::Create("HomeCanvasRoot");
    engine::Canvas& canvas = ui::RootCanvas("HomeCanvas", 0);
    canvas.GetTransform().SetParent(&root.GetTransform(), false);
    ui::Picture("Background", canvas.GetTransform(), {0, 0, 1080, 1920}, "ui/home_bg");
    // Below the medium rectangle that home shows in the upper right.
    ui::Picture("TitleArt", canvas.GetTransform(), {220, 700, 640, 298}, "ui/title_art");
    BuildCoinBar(root);
    return root;
}

GameObject& BuildHomePopups() {
    engine::Canvas& canvas = ui::RootCanvas("HomePopups", 10);
    auto& controller = canvas.GetGameObject().AddComponent<Dev::Scripts::UI::HomeScene::HomePopupController>();
    controller.canvas = &canvas;
    Engine& engine = Engine::Current();
    // Looked up when the template is built, so these three must be registered by then.
    controller.popupPrefabs = {engine.FindTemplate("HomePopup"), engine.FindTemplate("SettingsPopup"),
                               engine.FindTemplate("DailyPopup")};
    // Home leads to its popups and, through the loading screen, to the play scenes.
    GetFollowersReady(canvas.GetGameObject(),
                      FirstOfEach<Dev::Scripts::UI::HomeScene::DailyPopup, Dev::Scripts::UI::SettingsPopup,
                                  Sorvane::UI::LoadingScreen>,
                      true);
    return canvas.GetGameObject();
}

} // namespace

void RegisterHomeScene(Engine& engine) {
    engine.RegisterTemplate("HomeCanvas", []() -> GameObject& { return BuildHomeCanvas(); });
    engine.RegisterTemplate("HomePopups", []() -> GameObject& { return BuildHomePopups(); });
    // The names must match the two templates registered above.
    engine.RegisterScene(kHomeScene, [] { AddGameLauncher({"HomeCanvas", "HomePopups"}); });
}

} // namespace content
