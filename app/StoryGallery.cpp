// Renders the story chapters' gallery pictures headless: for every chapter the scene at its first line, a speech
// bubble halfway through its typing, the snapshot's flash, the snapshot itself and the writing page; chapter 0's
// bubble and writing page in each of the six languages.
//
//     story_gallery OUT_DIR [CHAPTER...]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/ServicesScene.h"
#include "content/story/StoryChapters.h"
#include "content/story/StoryStage.h"
#include "engine/base/Log.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/platform/Localization.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "framework/variables/BooleanVariable.h"
#include "game/gameplay/GameManager.h"
#include "game/story/GameStory.h"
#include "game/ui/LanguageManager.h"

namespace {

using Dev::Scripts::GamePlay::GameStory::GameStory;

constexpr double kFrame = 1.0 / 60.0;

class Session {
public:
    Session(const std::string& out, const std::string& language) : out_(out) {
        // One engine after another: the game's process-wide state starts afresh with each.
        engine::StaticReset::RunAll();
        engine::Engine::Options options;
        options.dataDirectory = out + "/data/story-" + language;
        engine::Files::CreateDirectories(options.dataDirectory);
        engine_ = std::make_unique<engine::Engine>(options);
        content::RegisterContent(*engine_);
        content::BuildServiceObjects();
        engine_->GetService<engine::SceneRenderer>().SetAutoRender(false);
        // The language first, so that the chapter's texts and fonts are those of the player's choice.
        engine::Localization& localization = engine::Localization::Current();
        if (!localization.IsStarted()) {
            localization.Initialize();
        }
        Until([&] { return localization.IsDone(); }, 5);
        Dev::Scripts::Common::LanguageManager::Instance()->SetLanguage(language);
        stage_ = content::story::BuildStoryStage();
        stage_.flow->firstPlay->SetValue(false);
        Wait(1); // the services' first loads
    }

    GameStory& Start(int n) { return stage_.Start(n); }

    /// Steps until `done` holds; false after `limit` seconds.
    bool Until(const std::function<bool()>& done, double limit = 120) {
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) {
                return true;
            }
            engine_->Step(static_cast<float>(kFrame));
        }
        return done();
    }
    void Wait(double seconds) {
        Until([] { return false; }, seconds);
    }
    void Shot(const std::string& name) {
        auto& renderer = engine_->GetService<engine::SceneRenderer>();
        renderer.RenderFrame();
        engine::PngWriter().WriteFile(out_ + "/" + name + ".png",
                                      renderer.Frame().ReadPixels(engine::RectInt{0, 0, 1080, 1920}));
    }
    std::string ShotPath() const {
        return engine::AppInfo::PathJoin(engine_->GetAppInfo().PersistentDataPath(), "Screenshot.png");
    }

private:
    std::string out_;
    std::unique_ptr<engine::Engine> engine_;
    content::story::StoryStage stage_;
};

/// The label shows the whole of the chapter's text for `key`.
bool Typed(const GameStory& story, const engine::TextLabel& label, const std::string& key) {
    const std::string code = engine::Localization::Current().SelectedCode();
    return story.dialogues && label.VisibleText() == engine::TextLayout::PlainText(story.dialogues->Get(key, code));
}
bool FullyTyped(const GameStory& story) {
    return Typed(story, *story.storyDetailText, "story_detail");
}

/// The first open speech bubble's text label, or none.
engine::TextLabel* OpenBubble(const GameStory& story) {
    for (const auto& go : story.childTransforms) {
        if (go && go->ActiveInHierarchy() && go->Name().find("Bubble") != std::string::npos &&
            go->GetComponent<engine::Canvas>()) {
            return go->GetComponentInChildren<engine::TextLabel>();
        }
    }
    return nullptr;
}

void Chapter(const std::string& out, int n) {
    Session s(out, "en");
    GameStory& story = s.Start(n);
    const std::string tag = "story" + std::to_string(n);
    // The first line typed out, then the next line halfway through its typing.
    if (s.Until([&] { return OpenBubble(story) && Typed(story, *OpenBubble(story), "scene_dialogue_0"); })) {
        s.Shot(tag + "-first-line");
        const engine::TextLabel* first = OpenBubble(story);
        s.Until([&] {
            engine::TextLabel* label = OpenBubble(story);
            return label && label != first && label->VisibleText().size() > 14;
        });
        s.Shot(tag + "-typing");
    }
    s.Until([&] { return story.captured; });
    s.Until([&] { return story.flashEffect->GetGameObject().ActiveSelf() && story.flashEffect->GetColor().a > 0.15f; },
            1);
    s.Shot(tag + "-flash");
    engine::Files::WriteAllBytes(out + "/" + tag + "-snapshot.png", engine::Files::ReadAllBytes(s.ShotPath()));
    s.Until([&] { return FullyTyped(story); });
    s.Shot(tag + "-writing-page");
}

void Languages(const std::string& out) {
    for (const char* language : {"en", "ko", "vi", "ru", "zh", "pt-BR"}) {
        Session s(out, language);
        GameStory& story = s.Start(0);
        const std::string tag = std::string("story0-") + language;
        // Stacy's first line, typed out.
        s.Until([&] { return OpenBubble(story) && Typed(story, *OpenBubble(story), "scene_dialogue_0"); });
        s.Shot(tag + "-bubble");
        s.Until([&] { return FullyTyped(story); });
        s.Shot(tag + "-writing-page");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: story_gallery OUT_DIR [CHAPTER...]\n");
        return 2;
    }
    const std::string out = argv[1];
    try {
        engine::Files::CreateDirectories(out);
        std::vector<int> chapters;
        for (int i = 2; i < argc; ++i) {
            chapters.push_back(std::atoi(argv[i]));
        }
        if (chapters.empty()) {
            for (int n = 0; n < content::story::kChapterCount; ++n) {
                chapters.push_back(n);
            }
            Languages(out);
        }
        for (int n : chapters) {
            Chapter(out, n);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "story_gallery: %s\n", e.what());
        return 1;
    }
    return 0;
}
