#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/story/StoryChapters.h"
#include "content/story/StoryStage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/IntegerVariable.h"
#include "game/gameplay/GameManager.h"
#include "game/story/GameStory.h"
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

        stage = content::story::BuildStoryStage();
        camera = stage.view;
        holder = stage.holder;
        flow = stage.flow;
        firstPlay = &*flow->firstPlay;
        SetFirstPlay(false);
        WaitForFirstLoads();
    }

    void SetFirstPlay(bool first) { firstPlay->SetValue(first); }

    /// Builds the chapter under the story holder and starts it through the story flow.
    GameStory& Start(int n) {
        chapter = &stage.Start(n);
        return *chapter;
    }

    bool PopupOpen() { return content::story::StoryStage::PopupOpen(); }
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

    content::story::StoryStage stage;
    engine::Camera* camera = nullptr;
    engine::GameObject* holder = nullptr;
    GameManager* flow = nullptr;
    Sorvane::Variables::BooleanVariable* firstPlay = nullptr;
    GameStory* chapter = nullptr;
};

} // namespace storytest
