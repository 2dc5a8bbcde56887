/*
 * Assembles a small scene in which one story chapter can play by itself. BuildStoryStage creates
 * the view camera, the popup canvas, the figure and the flow, then returns a StoryStage holding
 * plain pointers to the scene objects. Start hangs a chapter under the shared holder and sets the
 * flow going, and PopupOpen tells whether the result popup has appeared. BuildStoryStage has to
 * come first, because the stage's pointers are null until it fills them.
 */
#include "content/story/StoryStage.h"

#include <string>

#include "content/GameAssets.h"
#include "content/dressup/Figure.h"
#include "content/scenes/UiBuilder.h"
#include "content/story/StoryChapters.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/IntegerVariable.h"
#include "game/gameplay/GameManager.h"
#include "game/story/GameStory.h"
#include "game/ui/GameScene/DoneGamePopup.h"
#include "game/ui/GameScene/GamePopupController.h"

namespace content::story {

using engine::Engine;
using engine::GameObject;

namespace {

/// A picture of the princess figure, or none.
engine::Sprite* FigurePicture(const std::string& name) {
    auto& art = Engine::Current().GetService<engine::ArtLibrary>();
    return art.Has(name) ? &art.Get(name) : nullptr;
}

} // namespace

StoryStage BuildStoryStage() {
    Engine& engine = Engine::Current();
    StoryStage stage;
    GameObject& view = GameObject::Create("Main Camera");
    view.GetTransform().SetLocalPosition({0, 0, -10});
    stage.view = &view.AddComponent<engine::Camera>();
    stage.view->SetMain(true);
    stage.view->SetOrthographicSize(9.6f);

    engine::Canvas& popupCanvas = ui::RootCanvas("Popups", 10);
    auto& popups = popupCanvas.GetGameObject().AddComponent<Dev::Scripts::UI::GameScene::GamePopupController>();
    popups.canvas = &popupCanvas;
    popups.popupPrefabs = {engine.FindTemplate("GamePopup"), engine.FindTemplate("SettingsPopup"),
                           engine.FindTemplate("DoneGamePopup")};
    // The canvas and the popup templates are assigned before Initialize runs.
    popups.Initialize();

    GameObject& world = GameObject::Create("World");
    dressup::BuildFigure(&world.GetTransform(), FigurePicture);
    stage.holder = &GameObject::Create("Levels", world.GetTransform());

    auto& flow = GameObject::Create("GameManager").AddComponent<Dev::Scripts::GamePlay::GameManager>();
    flow.firstPlay = engine.LoadAsset<Sorvane::Variables::BooleanVariable>(assets::kFirstPlay);
    flow.princessValue = engine.LoadAsset<Sorvane::Variables::IntegerVariable>(assets::kChosenPrincess);
    for (int i = 0; i < 3; ++i) {
        // Yields body_0, body_1 and body_2 in that order. A picture the art library lacks still
        // takes its slot as null, so a list index keeps matching the number in the name.
        flow.princessSprites.emplace_back(FigurePicture("figure/princess/body_" + std::to_string(i)));
    }
    // These three objects are created bare, since the stage skips the dress-up. The flow's
    // gameStory is the same holder Start builds into.
    flow.choosePrincess = &GameObject::Create("Picker");
    flow.clothesChosing = &GameObject::Create("Clothes");
    flow.makeUp = &GameObject::Create("MakeUp");
    flow.gameStory = stage.holder;
    stage.flow = &flow;
    return stage;
}

// `n` runs from 0 to 10. The chapter is built before StartStory, so the holder already carries it
// when the flow starts. Calling Start again adds another chapter beside the earlier one, as
// nothing is removed here.
Dev::Scripts::GamePlay::GameStory::GameStory& StoryStage::Start(int n) const {
    GameObject& chapter = BuildChapter(holder->GetTransform(), n, &view->GetGameObject());
    flow->StartStory();
    return *chapter.GetComponent<Dev::Scripts::GamePlay::GameStory::GameStory>();
}

bool StoryStage::PopupOpen() {
    return Engine::Current().FindFirstObjectOfType<Dev::Scripts::UI::GameScene::DoneGamePopup>() != nullptr;
}

} // namespace content::story
