#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/dressup/Figure.h"
#include "content/scenes/UiBuilder.h"
#include "content/story/StoryChapters.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/IntegerVariable.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PrincessController.h"
#include "game/story/GameStory.h"
#include "game/ui/GameScene/DoneGamePopup.h"
#include "game/ui/GameScene/GamePopupController.h"
#include "tests/services/ads/AdsTest.h"

namespace storytest {

using Dev::Scripts::GamePlay::GameManager;
using Dev::Scripts::GamePlay::GameStory::GameStory;

/// The story scene's parts a chapter needs, built from the game's content: the view camera, the ad and
/// analytics services, the popup stack with the result popup, the princess figure and the story flow whose
/// holder carries the chapter. The screen is not drawn every frame; the snapshot draws its own picture.
class StoryTest : public adstest::AdsTest {
protected:
    void SetUp() override {
        content::RegisterContent(Eng());
        MakeAdServices();
        Eng().GetService<engine::SceneRenderer>().SetAutoRender(false);

        engine::GameObject& view = engine::GameObject::Create("Main Camera");
        view.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &view.AddComponent<engine::Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(9.6f);

        engine::Canvas& popupCanvas = content::ui::RootCanvas("Popups", 10);
        popups = &popupCanvas.GetGameObject().AddComponent<Dev::Scripts::UI::GameScene::GamePopupController>();
        popups->canvas = &popupCanvas;
        popups->popupPrefabs = {Eng().FindTemplate("GamePopup"), Eng().FindTemplate("SettingsPopup"),
                                Eng().FindTemplate("DoneGamePopup")};
        popups->Initialize();

        engine::GameObject& world = engine::GameObject::Create("World");
        content::dressup::BuildFigure(&world.GetTransform(), [this](const std::string& name) { return Figure(name); });
        holder = &engine::GameObject::Create("Levels", world.GetTransform());

        firstPlay = Eng().LoadAsset<Sorvane::Variables::BooleanVariable>(content::assets::kFirstPlay);
        auto& flowObject = engine::GameObject::Create("GameManager");
        flow = &flowObject.AddComponent<GameManager>();
        flow->firstPlay = firstPlay;
        flow->princessValue = Eng().LoadAsset<Sorvane::Variables::IntegerVariable>(content::assets::kChosenPrincess);
        for (int i = 0; i < 3; ++i) {
            flow->princessSprites.emplace_back(Figure("figure/body_" + std::to_string(i)));
        }
        for (const char* panel : {"Picker", "Clothes", "MakeUp"}) {
            engine::GameObject& go = engine::GameObject::Create(panel);
            (panel[0] == 'P' ? flow->choosePrincess : panel[0] == 'C' ? flow->clothesChosing : flow->makeUp) = &go;
        }
        flow->gameStory = holder;
        SetFirstPlay(false);
        WaitForFirstLoads();
    }

    /// A picture of the princess from the built atlases, standing on its soles like the figure's canvas.
    engine::Sprite* Figure(const std::string& name) {
        auto& art = Eng().GetService<engine::ArtLibrary>();
        const std::string atlasName = "dressup/" + name;
        if (!art.Has(atlasName)) {
            return nullptr;
        }
        engine::Sprite& sprite = art.Get(atlasName);
        if (sprite.PixelWidth() == 640 && sprite.PixelHeight() == 1600) {
            sprite.SetPivot({320, 40});
        }
        return &sprite;
    }

    void SetFirstPlay(bool first) { firstPlay->SetValue(first); }

    /// Builds the chapter under the story holder and starts it through the story flow.
    GameStory& Start(int n) {
        content::story::BuildChapter(holder->GetTransform(), n, &camera->GetGameObject());
        chapter = holder->GetTransform()
                      .GetChild(holder->GetTransform().ChildCount() - 1)
                      .GetGameObject()
                      .GetComponent<GameStory>();
        flow->StartStory();
        return *chapter;
    }

    bool PopupOpen() { return Eng().FindFirstObjectOfType<Dev::Scripts::UI::GameScene::DoneGamePopup>() != nullptr; }
    /// Plays until the result popup opens; false when it has not after `limit` seconds.
    bool PlayToPopup(double limit = 120) {
        return AdvanceUntil([this] { return PopupOpen(); }, limit);
    }
    bool Captured() const { return chapter && chapter->captured; }
    bool AdvanceToCapture(double limit = 120) {
        return AdvanceUntil([this] { return Captured(); }, limit);
    }
    /// Presses the chapter's skip button through its click list.
    void PressSkip() { chapter->skipButton->OnClick().Invoke(); }

    /// The first object of that name under the chapter.
    engine::GameObject* Named(const std::string& name) const {
        for (const auto& go : chapter->childTransforms) {
            if (go && go->Name() == name) {
                return go.Get();
            }
        }
        return nullptr;
    }
    std::string ShotPath() const { return engine::AppInfo::PathJoin(dataDir, "Screenshot.png"); }
    size_t LogsStartingWith(engine::LogLevel level, const std::string& prefix) const {
        size_t n = 0;
        for (auto& e : log.Entries()) {
            n += e.level == level && e.text.rfind(prefix, 0) == 0;
        }
        return n;
    }

    engine::Camera* camera = nullptr;
    Dev::Scripts::UI::GameScene::GamePopupController* popups = nullptr;
    engine::GameObject* holder = nullptr;
    GameManager* flow = nullptr;
    Sorvane::Variables::BooleanVariable* firstPlay = nullptr;
    GameStory* chapter = nullptr;
};

} // namespace storytest
