/*
 * Checks the rules of single chapters that a plain run to the end would not reveal: the order of
 * the bubbles, waiting times, movements, and what happens when texts or the snapshot file fail. A
 * test starts a chapter, registers objects to watch and a probe, and then steps frame by frame
 * until the snapshot. The fixture notes each activation by name, and the probe samples positions,
 * texts or times after each frame. Times can therefore be off by a frame or so, which the
 * tolerances allow for.
 */
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Localization.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "game/gameplay/PrincessController.h"
#include "game/story/GameStory4.h"
#include "game/story/GameStory5.h"
#include "tests/game/story/StoryFixture.h"

namespace {

using namespace storytest;
using engine::GameObject;

/// Records, frame by frame, when watched objects become active, and runs probes each frame.
class ChapterRulesTest : public StoryTest {
protected:
    // The current state is taken as the starting point, so an object that is already active is not
    // noted until it has closed and opened again.
    void Watch(const std::string& name, GameObject* go) { watched.push_back({name, go, go->ActiveInHierarchy()}); }
    void WatchBubbles(const std::map<std::string, std::string>& speakers) {
        // A map is walked in the order of its keys, not as written: Eric, P, Stacy. This decides
        // the order of the notes when two bubbles open in the same frame. PrincessBubble is an
        // object of its own, while other speakers are asked for their bubble.
        for (const auto& [name, speaker] : speakers) {
            Watch(name, speaker == "PrincessBubble" ? Named(speaker) : GameStory::BubbleOf(Named(speaker)));
        }
    }
    /// Steps frames until the snapshot, noting activations in order.
    void PlayToCapture(double limit = 120) {
        // The condition is tested before each step, so the frame that takes the snapshot is still
        // watched and probed.
        for (double t = 0; t < limit && !Captured(); t += kFrame) {
            Eng().Step(kFrame);
            for (auto& w : watched) {
                // Only the states at the ends of frames are compared. A bubble that closes and
                // opens again within one frame leaves no note.
                const bool now = w.go->ActiveInHierarchy();
                if (now && !w.was) {
                    opened.push_back(w.name);
                }
                w.was = now;
            }
            // Runs after the activations are noted, so a probe that reads the list already sees
            // those of the current frame.
            if (probe) {
                probe();
            }
        }
        ASSERT_TRUE(Captured());
    }
    // A watched object with the name it is noted under and its state at the end of the previous
    // frame.
    struct Watched {
        std::string name;
        GameObject* go;
        bool was;
    };
    std::vector<Watched> watched;
    std::vector<std::string> opened;
    std::function<void()> probe;
};

TEST_F(ChapterRulesTest, ChapterZeroAlternatesStacyFirstAndWaitsASecondBeforeItsSnapshot) {
    Start(0);
    WatchBubbles({{"Stacy", "Stacy"}, {"P", "PrincessBubble"}});
    double closedAt = -1;
    GameObject* pb = Named("PrincessBubble");
    probe = [&] {
        // Eight notes mean that the princess has opened her fourth and last bubble. The first
        // frame in which it is closed again marks the end of the dialogue, and later frames do not
        // overwrite it.
        if (closedAt < 0 && opened.size() == 8 && !pb->ActiveSelf()) {
            closedAt = Now();
        }
    };
    PlayToCapture();
    EXPECT_EQ(opened, (std::vector<std::string>{"Stacy", "P", "Stacy", "P", "Stacy", "P", "Stacy", "P"}));
    EXPECT_NEAR(Now() - closedAt, 1.0, 2 * kFrame);
}

TEST_F(ChapterRulesTest, ChapterTwoTakesItsSnapshotInTheFrameItsLastLineEndsDuringTheRoutinePhase) {
    Start(2);
    GameObject* pb = Named("PrincessBubble");
    // The log line is written at the moment of the snapshot, so a sink can ask the engine which
    // phase it is in right then. Looking after the step would be too late.
    struct PhaseSink : engine::LogSink {
        void Write(engine::LogLevel, std::string_view text) override {
            if (text.rfind("Screenshot saved: ", 0) == 0) {
                phase = engine::Engine::Current().CurrentPhase();
            }
        }
        // Starts with a phase other than the expected one, so the test fails if the line never
        // comes.
        engine::FramePhase phase = engine::FramePhase::FrameEnd;
    } sink;
    engine::Log::AddSink(&sink);
    bool lastLineOpenBefore = false;
    while (!Captured() && Now() < 120) {
        // Sampled before the step, so when the loop ends it describes the frame before the
        // snapshot.
        lastLineOpenBefore = pb->ActiveSelf();
        Eng().Step(kFrame);
    }
    // The sink lives on the stack and must leave the log before the test returns.
    engine::Log::RemoveSink(&sink);
    EXPECT_TRUE(lastLineOpenBefore) << "the bubble of line 7 was open in the frame before";
    EXPECT_FALSE(pb->ActiveSelf());
    EXPECT_EQ(sink.phase, engine::FramePhase::Routines) << "the steps after a waited line run as routines";
}

TEST_F(ChapterRulesTest, ChapterOneLeavesThePrincessLyingUntilEricHasArrived) {
    Start(1);
    engine::Transform& p = Dev::Scripts::GamePlay::PrincessController::Instance()->GetTransform();
    engine::Transform& eric = Named("Eric")->GetTransform();
    bool sawLying = false, stoodBeforeEric = false;
    probe = [&] {
        const float z = p.LocalEulerAngles().z;
        // Lying means turned by 90 degrees and resting at (-2, -6, 0), each with a small tolerance
        // for floating-point values.
        const bool lying =
            std::abs(z - 90) < 0.5f && (p.LocalPosition() - engine::Vector3{-2, -6, 0}).Magnitude() < 1e-3f;
        sawLying = sawLying || lying;
        // Counts only after she has been seen lying. A turn below 80 degrees means she is getting
        // up, and Eric has not arrived while his x is below -2.26.
        if (sawLying && std::abs(z) < 80 && eric.LocalPosition().x < -2.26f) {
            stoodBeforeEric = true;
        }
    };
    PlayToCapture();
    EXPECT_TRUE(sawLying);
    EXPECT_FALSE(stoodBeforeEric);
    EXPECT_EQ(p.LocalPosition(), (engine::Vector3{-1, -3.5f, 0}));
}

TEST_F(ChapterRulesTest, ShopAssistantsWaitForTheFullWobbleBeforeComingBack) {
    for (int n : {3, 9}) {
        Start(n);
        engine::Transform& assistant = Named("ShopAssistant")->GetTransform();
        const engine::Vector3 start = assistant.LocalPosition();
        double reached = -1, leftAgain = -1;
        // The probe refers to locals of this round and is replaced in the next one before
        // PlayToCapture calls it again.
        probe = [&] {
            const float x = assistant.LocalPosition().x;
            // An exact comparison, so the way out has to end precisely on 15. The later test for x
            // below 15 then marks the start of the way back.
            if (reached < 0 && x == 15) {
                reached = Now();
            }
            if (reached >= 0 && leftAgain < 0 && x < 15) {
                leftAgain = Now();
            }
        };
        PlayToCapture();
        ASSERT_GE(leftAgain, 0) << "chapter " << n;
        // Walk and wobble run side by side: 1.5 s of wobble less 1 s of walking leaves 0.5 s of
        // standing at 15. Coming back as soon as the walk ends would give about 0.
        EXPECT_NEAR(leftAgain - reached, 0.5, 3 * kFrame) << "chapter " << n << ": 1 s out, 1.5 s of wobble";
        EXPECT_EQ(assistant.LocalPosition(), start);
        // The first chapter is played to its end and removed before the next is built, so that
        // Named finds the assistant of the new chapter.
        ASSERT_TRUE(PlayToPopup());
        holder->GetTransform().DestroyChildren();
        Frames(1);
    }
}

TEST_F(ChapterRulesTest, ChapterFourPopsExactlyTenComplimentsEachWithAFlash) {
    Start(4);
    // The cast to a reference throws if the chapter is of another type, so a wrong chapter cannot
    // go unnoticed.
    auto& c = dynamic_cast<Dev::Scripts::GamePlay::GameStory::GameStory4&>(*chapter);
    for (size_t i = 0; i < c.complimentTexts.size(); ++i) {
        // All texts are watched under one name because only their number matters, not which of
        // them appear.
        Watch("compliment", c.complimentTexts[i].Get());
    }
    Watch("flash", &chapter->flashEffect->GetGameObject());
    PlayToCapture();
    size_t compliments = 0, flashes = 0;
    for (const std::string& what : opened) {
        // The comparison adds 1 when it holds and 0 otherwise.
        compliments += what == "compliment";
        flashes += what == "flash";
    }
    EXPECT_EQ(compliments, 10u);
    EXPECT_EQ(flashes, 11u) << "one per compliment, then the snapshot's own";
}

TEST_F(ChapterRulesTest, ChapterFiveSaysLineSixBeforeTheTwoTogetherAndCarriesTheBubble) {
    Start(5);
    WatchBubbles({{"Stacy", "Stacy"}, {"Eric", "Eric"}, {"P", "PrincessBubble"}});
    GameObject* pb = Named("PrincessBubble");
    bool together = false;
    probe = [&] {
        // Kept once true: a single frame with both bubbles open is enough.
        together = together || (GameStory::BubbleOf(Named("Stacy"))->ActiveSelf() &&
                                GameStory::BubbleOf(Named("Eric"))->ActiveSelf());
    };
    PlayToCapture();
    // Lines 1 and 2 open in the same frame; the watch list names Eric before Stacy.
    EXPECT_EQ(opened, (std::vector<std::string>{"P", "P", "Eric", "Stacy", "P", "Eric", "P"}));
    EXPECT_TRUE(together);
    // Being carried means that the bubble hangs below the princess in the hierarchy and so moves
    // along with her.
    EXPECT_EQ(pb->Parent(), &Dev::Scripts::GamePlay::PrincessController::Instance()->GetGameObject());
    auto& c = dynamic_cast<Dev::Scripts::GamePlay::GameStory::GameStory5&>(*chapter);
    EXPECT_FLOAT_EQ(c.camera->GetTransform().LocalPosition().x, 15);
    EXPECT_EQ(c.curtain->GetColor().a, 0);
    EXPECT_TRUE(c.cake->ActiveSelf());
}

TEST_F(ChapterRulesTest, ChapterEightMovesEdwardFromTheRoadToStacyWhenHisRescueBegins) {
    Start(8);
    engine::Transform& edward = Named("Edward")->GetTransform();
    std::vector<engine::Vector3> seen;
    probe = [&] {
        // Only changes are stored, so neighbouring entries always differ, and a longer stay at one
        // place takes a single entry.
        if (seen.empty() || seen.back() != edward.LocalPosition()) {
            seen.push_back(edward.LocalPosition());
        }
    };
    PlayToCapture();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], (engine::Vector3{15, -4.2f, 0}));
    // A walk would have left a point between 15 and 6 as the second entry.
    EXPECT_EQ(seen[1], (engine::Vector3{6, -4.5f, 0})) << "a jump, not a walk";
    EXPECT_FLOAT_EQ(edward.LocalPosition().x, 10);
}

// --- Texts that cannot be found, and a snapshot that cannot be written --------------------------------

TEST_F(ChapterRulesTest, AMissingKeyLogsOneLineSkipsItsBubbleAndTheChapterGoesOn) {
    std::ofstream(DataFile("Story.json")) << R"({
        "scene_dialogue_0": {"en": "One", "ko": "하나"}, "scene_dialogue_1": {"en": "Two"},
        "scene_dialogue_2": {"en": "Three"}, "scene_dialogue_4": {"en": "Five"},
        "scene_dialogue_5": {"en": "Six"}, "scene_dialogue_6": {"en": "Seven"}, "scene_dialogue_7": {"vi": "Tám"},
        "story_content": {"en": "Title"}})";
    ASSERT_TRUE(engine::Localization::Current().SetSelectedLocale("ko"));
    // Built by hand instead of through Start, because the path of the text file has to be replaced
    // between building the chapter and starting the story.
    content::story::BuildChapter(holder->GetTransform(), 0, &camera->GetGameObject());
    chapter = holder->GetTransform().GetChild(0).GetGameObject().GetComponent<GameStory>();
    chapter->jsonFile = DataFile("Story.json");
    flow->StartStory();
    WatchBubbles({{"Stacy", "Stacy"}, {"P", "PrincessBubble"}});
    std::vector<std::string> said;
    probe = [&] {
        for (GameObject* bubble : {GameStory::BubbleOf(Named("Stacy")), Named("PrincessBubble")}) {
            const std::string text = bubble->GetComponentInChildren<engine::TextLabel>(true)->GetText();
            // Nothing new to note while the bubble is closed, its text is empty, or the text is
            // the one noted last.
            if (!bubble->ActiveSelf() || text.empty() || (!said.empty() && said.back() == text)) {
                continue;
            }
            // The typewriter grows a line; keep each line once, as typed out in the end.
            if (!said.empty() && text.rfind(said.back(), 0) == 0) {
                // "T", "Tw" and "Two" end up as the single entry "Two". The "T" of "Three" does
                // not begin with "Two", so it opens a new entry.
                said.back() = text;
            } else {
                said.push_back(text);
            }
        }
    };
    PlayToCapture();
    // Line 3 is missing, line 7 has neither Korean nor English, the page's detail is missing; line 1 falls back
    // to English. Lines 2 and 4 are both Stacy's: her bubble closes and opens again in one frame.
    EXPECT_EQ(said, (std::vector<std::string>{"하나", "Two", "Three", "Five", "Six", "Seven"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"Stacy", "P", "Stacy", "P", "Stacy"}));
    ASSERT_TRUE(PlayToPopup());
    for (const char* key : {"scene_dialogue_3", "scene_dialogue_7", "story_detail"}) {
        // Each absent text is reported once by its key, and the total below leaves no room for
        // other errors.
        EXPECT_EQ(
            LogLines(engine::LogLevel::Error, "Story text missing: GameStory0 has no text for " + std::string(key)),
            1u);
    }
    EXPECT_EQ(LogsStartingWith(engine::LogLevel::Error, ""), 3u) << "one line per text that cannot be found";
    EXPECT_EQ(chapter->storyDetailText->GetText(), "");
    // The title has no Korean text either and falls back to English, while the detail has no text
    // at all and stays empty.
    EXPECT_EQ(chapter->storyContentText->GetText(), "Title");
}

TEST_F(ChapterRulesTest, AMissingDialogueFileIsLoggedAndTheChapterPlaysWithoutTexts) {
    content::story::BuildChapter(holder->GetTransform(), 6, &camera->GetGameObject());
    chapter = holder->GetTransform().GetChild(0).GetGameObject().GetComponent<GameStory>();
    // An empty path stands for the missing file. It is cleared before the story starts, as the
    // texts are read from there on.
    chapter->jsonFile.clear();
    flow->StartStory();
    ASSERT_TRUE(PlayToPopup());
    EXPECT_EQ(LogLines(engine::LogLevel::Error, "JSON file is missing!"), 1u);
    // The chapter still reaches its snapshot, and the one error above is for the file as a whole,
    // not for each line.
    EXPECT_EQ(LogsStartingWith(engine::LogLevel::Info, "Screenshot saved: "), 1u);
    EXPECT_EQ(chapter->storyContentText->GetText(), "");
}

TEST_F(ChapterRulesTest, ASnapshotThatCannotBeWrittenIsLoggedAndThePageStillShowsIt) {
    engine::Files::CreateDirectories(ShotPath()); // a directory where the file would go
    Start(7);
    PlayToCapture();
    EXPECT_EQ(LogsStartingWith(engine::LogLevel::Error, "Screenshot could not be saved: " + ShotPath()), 1u);
    EXPECT_EQ(LogsStartingWith(engine::LogLevel::Info, "Screenshot saved: "), 0u);
    ASSERT_TRUE(PlayToPopup());
    // The page shows the picture held in memory, so it does not depend on the file.
    EXPECT_NE(chapter->screenshot->GetSprite(), nullptr);
    EXPECT_NE(chapter->CapturedPicture(), nullptr);
}

TEST_F(ChapterRulesTest, EverySnapshotReplacesThePreviousFileAndPicture) {
    Start(0);
    ASSERT_TRUE(PlayToPopup());
    const std::vector<uint8_t> first = engine::Files::ReadAllBytes(ShotPath());
    engine::Texture* picture = chapter->CapturedPicture();
    ASSERT_NE(picture, nullptr);
    const engine::Image& pixels = picture->Pixels();
    // A copy, not a reference: the next snapshot is drawn into the same texture and would change
    // the pixels being compared.
    const std::vector<uint8_t> firstPixels(pixels.Data(), pixels.Data() + pixels.SizeBytes());
    holder->GetTransform().DestroyChildren();
    Frames(1);
    // Another chapter is used so that the second picture is sure to differ from the first.
    Start(10);
    ASSERT_TRUE(AdvanceToCapture());
    EXPECT_NE(engine::Files::ReadAllBytes(ShotPath()), first);
    // One picture for every play: a long session must not keep a 1080 x 1080 picture per chapter played.
    EXPECT_EQ(chapter->CapturedPicture(), picture);
    const engine::Image& now = picture->Pixels();
    EXPECT_NE(std::vector<uint8_t>(now.Data(), now.Data() + now.SizeBytes()), firstPixels)
        << "it holds the new snapshot";
}

} // namespace

namespace {

TEST_F(ChapterRulesTest, TagsTakeEffectWithoutBeingTypedAndTheyCountInTheTypingTime) {
    Start(5);
    GameObject* bubble = GameStory::BubbleOf(Named("Stacy"));
    // The search includes inactive objects, as the bubble is still closed at this point.
    engine::TextLabel& label = *bubble->GetComponentInChildren<engine::TextLabel>(true);
    double openedAt = -1, closedAt = -1;
    bool tagShown = false, boldTyped = false;
    probe = [&] {
        if (bubble->ActiveSelf() && openedAt < 0) {
            // Opening and closing are both dated one frame back, so the shift cancels out in the
            // difference.
            openedAt = Now() - kFrame;
        }
        if (!bubble->ActiveSelf() && openedAt >= 0 && closedAt < 0) {
            closedAt = Now() - kFrame;
        }
        if (bubble->ActiveSelf()) {
            // VisibleText is what the player sees, while GetText is the raw text with its tags.
            // The first must never contain a tag, and the second must carry one from the first
            // typed letter on.
            tagShown = tagShown || label.VisibleText().find('<') != std::string::npos;
            boldTyped = boldTyped || label.GetText().rfind("<b>S", 0) == 0;
        }
    };
    PlayToCapture();
    const std::string line = "<b>Surprise!</b> Happy birthday!";
    EXPECT_FALSE(tagShown) << "no tag is ever shown";
    EXPECT_TRUE(boldTyped) << "the typed part carries its tag";
    // Stacy's line has 32 characters including its tags, so the bubble stays open for 0.5 + 0.06 *
    // 32 = 2.42 s. Counting only the 25 visible characters would give 2.0 s.
    EXPECT_NEAR(closedAt - openedAt, 0.5 + 0.06 * engine::Utf16Length(line), 2 * kFrame);
}

} // namespace
