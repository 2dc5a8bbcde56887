/*
 * Runs small scripts through ScriptRunner against a real engine and checks what they do to a
 * hand-built stage. The fixture registers two scenes, loads Stage and runs one frame, so tests
 * start with its objects in place. Play parses a text, steps runner and engine in turn and hands
 * back the final state; tests then read clicks, events, recorders or the failure message.
 * Coordinates in the stage count from the bottom left of a 1080 by 1920 picture, while the
 * script's own at-commands count from the top left. The parser tests at the end need no engine.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "content/scenes/UiBuilder.h"
#include "engine/base/Clock.h"
#include "engine/render/PngReader.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PointerEventData.h"
#include "tests/support/Fixture.h"

namespace {

using app::ScriptRunner;
using engine::Vector2;

/// Records what the pointer does on its object: presses, releases (with the frame), drags.
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    // Must be set before the first press, since Record dereferences it unchecked; AddRecorder does
    // so right after adding the component.
    std::vector<std::string>* events = nullptr;
    // Overwritten by each of the five callbacks, so after a finished gesture it holds the point
    // where that gesture ended.
    Vector2 lastPosition;
    // -1 means the object has not seen a press or release, which the topmost test relies on.
    int64_t downFrame = -1, upFrame = -1;
    void OnPointerDown(const engine::PointerEventData& d) override {
        downFrame = engine::Time::FrameCount();
        Record("down", d);
    }
    void OnPointerUp(const engine::PointerEventData& d) override {
        upFrame = engine::Time::FrameCount();
        Record("up", d);
    }
    void OnBeginDrag(const engine::PointerEventData& d) override { Record("begin", d); }
    // Leaves no entry in events: the number of moves depends on how many frames a drag lasts, and
    // the tests compare the whole list exactly.
    void OnDrag(const engine::PointerEventData& d) override { lastPosition = d.Position(); }
    void OnEndDrag(const engine::PointerEventData& d) override { Record("end", d); }

private:
    void Record(const char* what, const engine::PointerEventData& d) {
        lastPosition = d.Position();
        events->push_back(GetGameObject().Name() + ":" + what);
    }
};

class ScriptRunnerTest : public testsupport::EngineTest {
protected:
    // BuildStage fills events, recorders and probeLog from inside this constructor's body, which
    // works because the members are already constructed by then. The single frame lets the
    // requested scene load take effect before a test looks at the stage.
    ScriptRunnerTest() {
        Eng().RegisterScene("Stage", [this] { BuildStage(); });
        Eng().RegisterScene("Second", [] { content::ui::RootCanvas("SecondCanvas", 0); });
        Eng().LoadScene("Stage");
        Frames(1);
    }
    // A script's date command moves the local clock, which outlives the runner; clearing it here
    // keeps one test's date out of the next.
    ~ScriptRunnerTest() override { engine::Clock::ClearOverride(); }

    // Builds the stage whose rectangles the tests calculate with, given as x, y, width, height
    // from the bottom left. Changing a rectangle, a name or the order of the recorders changes
    // expected values further down.
    void BuildStage() {
        engine::Canvas& canvas = content::ui::RootCanvas("StageCanvas", 0);
        engine::Transform& root = canvas.GetTransform();
        content::ui::Panel("Background", root, {0, 0, 1080, 1920}, engine::Color::white());
        engine::TextLabel& count =
            content::ui::Label("Count", root, {0, 1700, 1080, 100}, "clicks 0", 40, engine::Color::black());
        // The click handler captures this handle by value, because the local reference to the
        // label ends with this function.
        engine::Ref<engine::TextLabel> label(count);
        content::ui::ButtonWithText("Add", root, {100, 1400, 300, 120}, "Add", engine::Color::black(),
                                    [this, label] { label->SetText("clicks " + std::to_string(++clicks)); });
        // Two objects of one name: the one drawn above wins a tap.
        AddRecorder("Twin", root, {600, 1400, 300, 120});
        AddRecorder("Twin", root, {600, 1400, 300, 120});
        // Covers x 100 to 980 and y 200 to 800, so its centre is (540, 500); the drag and swipe
        // tests derive their numbers from this.
        AddRecorder("Pad", root, {100, 200, 880, 600});
        // Its centre is (800, 1000), the point where a drag from Pad to Target has to end.
        AddRecorder("Target", root, {700, 900, 200, 200});
        // Exists but is switched off, so the tests can show that inactive objects count as absent.
        engine::GameObject& hidden = content::ui::Panel("Hidden", root, {0, 0, 10, 10}, {}).GetGameObject();
        hidden.SetActive(false);
        testsupport::AddProbe(root.GetGameObject(), probeLog, "Stage");
    }

    // Appends to recorders in call order, so tests address them by index: 0 and 1 are the two
    // Twins, 2 is Pad, 3 is Target. The pointers are not owned here and are good only while Stage
    // is loaded.
    PointerRecorder& AddRecorder(const std::string& name, engine::Transform& root, engine::Rect r) {
        engine::GameObject& go = content::ui::Panel(name, root, r, {0.5f, 0.5f, 0.5f, 1}).GetGameObject();
        auto& rec = go.AddComponent<PointerRecorder>();
        rec.events = &events;
        recorders.push_back(&rec);
        return rec;
    }

    /// Runs a script as the frame loop does; returns the final state.
    ScriptRunner::State Play(const std::string& text, int maxFrames = 3000) {
        // A fresh runner for each call, kept in a member so that a test can ask for Failure or
        // Shots afterwards. Engine and stage carry over from one Play to the next within a test.
        runner = std::make_unique<ScriptRunner>(Eng(), app::ParseScript(text, "test.script"),
                                                ScriptRunner::Options{dataDir});
        for (int i = 0; i < maxFrames; ++i) {
            // BeforeFrame comes first so that a finished, failed or quitting script ends the loop
            // without costing another engine frame.
            const ScriptRunner::State s = runner->BeforeFrame();
            if (s != ScriptRunner::State::Running) {
                return s;
            }
            Eng().Step();
            runner->AfterFrame(Eng().GetOptions().frameTime);
        }
        // Reached when the script is still going after maxFrames rounds; the state is then
        // Running, which fails the caller's comparison instead of hanging the test.
        return runner->GetState();
    }

    int clicks = 0;
    std::vector<std::string> events;
    testsupport::CallLog probeLog;
    std::vector<PointerRecorder*> recorders;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(ScriptRunnerTest, WaitAndFramesAdvanceGameTime) {
    const int64_t before = Eng().FrameCount();
    EXPECT_EQ(Play("frames 10\nwait 0.5\n"), ScriptRunner::State::Finished);
    // 10 counted frames plus 0.5 s at 60 frames a second, 30 more, make 40.
    EXPECT_EQ(Eng().FrameCount() - before, 40);
}

TEST_F(ScriptRunnerTest, TapPressesOneFrameAndReleasesTheNext) {
    // An object can be named alone or by its path from the canvas. Both taps hit the same button,
    // so the label ends at 2.
    EXPECT_EQ(Play("tap Add\ntap StageCanvas/Add\nexpect-text Count clicks 2\n"), ScriptRunner::State::Finished);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Play("tap Pad\n"), ScriptRunner::State::Finished);
    // Index 2 is Pad. A difference of 1 means press and release fell into neighbouring frames, not
    // the same one.
    EXPECT_EQ(recorders[2]->upFrame - recorders[2]->downFrame, 1);
}

TEST_F(ScriptRunnerTest, TapOnSharedNameHitsTheTopmost) {
    EXPECT_EQ(Play("tap Twin\n"), ScriptRunner::State::Finished);
    // The later sibling draws above the earlier one.
    EXPECT_EQ(recorders[0]->downFrame, -1);
    EXPECT_NE(recorders[1]->downFrame, -1);
}

TEST_F(ScriptRunnerTest, TapAtUsesTheTopLeftReferenceFrame) {
    // The Add button spans x 100..400 and y 1400..1520 from the bottom: from the top, y 400..520.
    EXPECT_EQ(Play("tap-at 250 460\ntap-at 250 100\n"), ScriptRunner::State::Finished);
    // 460 from the top is 1920 - 460 = 1460 from the bottom, inside the button. 100 from the top
    // is 1820, above it, so just one tap counts.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, HoldKeepsThePressForItsSeconds) {
    EXPECT_EQ(Play("hold Pad 0.5\n"), ScriptRunner::State::Finished);
    // 0.5 s at 60 frames a second is 30 frames; one frame of slack allows for rounding at either
    // end.
    EXPECT_NEAR(static_cast<double>(recorders[2]->upFrame - recorders[2]->downFrame), 30, 1);
}

TEST_F(ScriptRunnerTest, DragsMoveFromTheStartToTheTarget) {
    EXPECT_EQ(Play("drag Pad Target 0.25\n"), ScriptRunner::State::Finished);
    // Target writes to the same list, so this also proves that the object pressed first keeps the
    // whole gesture, even though it is released over Target. The release is reported before the
    // end of the drag.
    EXPECT_EQ(events, (std::vector<std::string>{"Pad:down", "Pad:begin", "Pad:up", "Pad:end"}));
    EXPECT_NEAR(recorders[2]->lastPosition.x, 800, 1);
    EXPECT_NEAR(recorders[2]->lastPosition.y, 1000, 1);

    // Drops the first drag's entries, as the next comparison is against the full list.
    events.clear();
    EXPECT_EQ(Play("drag-at 200 1500 900 1500\n"), ScriptRunner::State::Finished);
    EXPECT_EQ(events, (std::vector<std::string>{"Pad:down", "Pad:begin", "Pad:up", "Pad:end"}));
    EXPECT_NEAR(recorders[2]->lastPosition.x, 900, 1);
    // The script's y of 1500 from the top is 1920 - 1500 = 420 from the bottom. The start (200,
    // 420) lies within Pad, hence the same four events.
    EXPECT_NEAR(recorders[2]->lastPosition.y, 420, 1);
}

TEST_F(ScriptRunnerTest, SwipesCrossTheObjectInTheirDirection) {
    // Pad's centre is x 540 and its width 880; a swipe ends 0.4 of the width from the centre, 352,
    // so at 188 or 892, both still inside Pad.
    const struct {
        const char* line;
        float endX;
    } cases[] = {{"swipe Pad left\n", 540 - 352}, {"swipe Pad right\n", 540 + 352}};
    for (const auto& c : cases) {
        events.clear();
        EXPECT_EQ(Play(c.line), ScriptRunner::State::Finished) << c.line;
        EXPECT_EQ(events, (std::vector<std::string>{"Pad:down", "Pad:begin", "Pad:up", "Pad:end"})) << c.line;
        EXPECT_NEAR(recorders[2]->lastPosition.x, c.endX, 1) << c.line;
    }
}

TEST_F(ScriptRunnerTest, ExpectationsPassOnWhatIsThere) {
    // The two expect-not lines cover different reasons for absence: Hidden exists but is inactive,
    // Nothing was never created.
    EXPECT_EQ(Play("expect-scene Stage\nexpect Pad\nexpect StageCanvas/Pad\nexpect-not Hidden\nexpect-not Nothing\n"
                   "expect-text Count clicks 0\n"),
              ScriptRunner::State::Finished);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineTheExpectationAndWhatWasFound) {
    // Messages are fragments searched for in the full failure text, so a case may pin just the
    // part it is about. The first script opens with a harmless wait to show that the reported line
    // is the failing one, 2, not the first.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 0\nexpect Missing\n", "test.script:2: expect Missing: expected an active object 'Missing'; found "
                                     "active scene 'Stage'; active objects named 'Missing': none"},
        {"expect Other/Pad\n", "active objects named 'Pad': StageCanvas/Pad"},
        {"expect Hidden\n", "active objects named 'Hidden': none"},
        {"expect-not Pad\n", "test.script:1: expect-not Pad: expected no active object 'Pad'; found active scene "
                             "'Stage'; StageCanvas/Pad"},
        {"expect-scene Home\n", "expected scene 'Home'; found active scene 'Stage'"},
        {"expect-text Count clicks 9\n", "expected 'Count' to show 'clicks 9'; found 'clicks 0'"},
        {"expect-text Pad x\n", "which has no text label"},
        {"until Never 0.5\n", "test.script:1: until Never 0.5: expected an active object 'Never' within 0.5 s"},
        {"until-scene Home 0.2\n", "expected scene 'Home' within 0.2 s; found active scene 'Stage'"},
        {"tap Missing\n", "expected an active object 'Missing'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Play(c.script), ScriptRunner::State::Failed) << c.script;
        EXPECT_NE(runner->Failure().find(c.message), std::string::npos) << runner->Failure();
    }
}

TEST_F(ScriptRunnerTest, UntilWaitsForObjectsAndScenes) {
    // Without a number of seconds, and with Pad already there, the command succeeds at once.
    EXPECT_EQ(Play("until Pad\n"), ScriptRunner::State::Finished);
    // The load is requested outside the script and takes effect while Play steps frames, which is
    // why at least one frame must have passed below.
    Eng().LoadScene("Second");
    const int64_t before = Eng().FrameCount();
    EXPECT_EQ(Play("until-scene Second 2\nuntil SecondCanvas 1\nexpect-not Pad\n"), ScriptRunner::State::Finished);
    EXPECT_GE(Eng().FrameCount() - before, 1);
}

TEST_F(ScriptRunnerTest, ShotWritesThePictureRelativeToTheShotDirectory) {
    EXPECT_EQ(Play("shot pictures/stage one.png\n"), ScriptRunner::State::Finished);
    // An assertion that stops the test, since the next lines index the first shot.
    ASSERT_EQ(runner->Shots().size(), 1u);
    EXPECT_EQ(runner->Shots()[0], dataDir + "/pictures/stage one.png");
    const engine::Image image = engine::PngReader().ReadFile(runner->Shots()[0]);
    EXPECT_EQ(image.Width(), 1080);
    EXPECT_EQ(image.Height(), 1920);
}

TEST_F(ScriptRunnerTest, PauseAndResumeCallThePauseCallbacks) {
    // Forgets calls logged while the stage was set up, so the comparison sees just what the script
    // causes.
    probeLog.clear();
    const int64_t before = Eng().FrameCount();
    // Both waiting commands must also come to an end while paused, although no engine frame
    // advances.
    EXPECT_EQ(Play("pause\nwait 5\nframes 10\nresume\n"), ScriptRunner::State::Finished);
    EXPECT_EQ(probeLog, (testsupport::CallLog{"Stage:Pause", "Stage:Resume"}));
    EXPECT_EQ(Eng().FrameCount(), before); // a paused application gets no frames
}

TEST_F(ScriptRunnerTest, DateFixesTheLocalClockWhichRunsOn) {
    // 20 s of frames, then an hour in the background.
    EXPECT_EQ(Play("date 2027-03-04T23:59:30\nwait 20\npause\nwait 3600\nresume\n"), ScriptRunner::State::Finished);
    // 23:59:30 plus 20 s is 23:59:50, and another hour passes midnight to 00:59:50 on the 5th.
    // Play's 3000 rounds could not cover that hour frame by frame (216000 frames), so a paused
    // wait has to advance faster.
    const double off = (engine::DateTime::Now() - engine::DateTime(2027, 3, 5, 0, 59, 50)).TotalSeconds();
    EXPECT_NEAR(off, 0, 0.1);
}

TEST_F(ScriptRunnerTest, QuitStopsBeforeTheLinesAfterIt) {
    // Quit is a state of its own, apart from Finished, and the second tap never reaches the
    // button.
    EXPECT_EQ(Play("tap Add\nquit\ntap Add\n"), ScriptRunner::State::Quit);
    EXPECT_EQ(clicks, 1);
}

TEST(ScriptParseTest, MalformedLinesAreRefusedWithTheirLine) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"# fine\n\njump Pad\n", "s:3: unknown command 'jump'"},
        {"wait\n", "s:1: too few words"},
        {"wait -1\n", "s:1: '-1' is not a number of seconds"},
        {"wait 1 2\n", "s:1: too many words"},
        {"frames 1.5\n", "is not a whole number of frames"},
        {"tap-at 10 y\n", "'y' is not a reference-frame coordinate"},
        {"swipe Pad up\n", "the direction is left or right, not 'up'"},
        {"date 2027-02-30T10:00:00\n", "is not a local time"},
        {"network offline\n", "the network is none, carrier or wifi, not 'offline'"},
        {"date 2027-01-01 10:00:00\n", "too many words"},
        {"until Pad soon\n", "'soon' is not a number of seconds"},
        {"expect-text Count\n", "too few words"},
        {"quit now\n", "too many words"},
    };
    for (const auto& c : cases) {
        try {
            app::ParseScript(c.script, "s");
            // Reached when the parser accepts a bad line; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const app::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptParseTest, CommentsBlankLinesAndTextAreRead) {
    const app::Script s = app::ParseScript("  # only a comment\n\ntap Pad   # trailing\nexpect-text A/B  two  words \n"
                                           "shot dir/a b.png\n",
                                           "s");
    ASSERT_EQ(s.commands.size(), 3u);
    // The line number is that of the source text, not the index of the command.
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].words, (std::vector<std::string>{"Pad"}));
    EXPECT_EQ(s.commands[1].words[0], "A/B");
    // The rest of a line keeps its inner double space but loses the blank at its end; it starts
    // after the object's path.
    EXPECT_EQ(s.commands[1].rest, "two  words");
    EXPECT_EQ(s.commands[2].rest, "dir/a b.png");
}

} // namespace
