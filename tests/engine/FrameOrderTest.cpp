/*
 * Steps the engine frame by frame and checks timing: the order of phases, the number of fixed
 * steps, when the clocks move and how long input edges last. Probes, phase hooks and a small
 * coroutine behaviour append names to one log, which is compared whole with an expected list, so
 * an extra entry fails as surely as a missing one. Work that belongs to an object's first frame is
 * run beforehand and cleared from the log or counter. Callbacks set on a probe read the engine's
 * state from inside a running frame.
 */
#include <gtest/gtest.h>

#include "tests/support/Fixture.h"

using namespace engine;
using testsupport::AddProbe;
using testsupport::CallLog;
using testsupport::Probe;

namespace {

// Marks the coroutine and repeating-invoke points of a frame. The log pointer has to be set before
// a frame runs, because the writers use it without a null test.
class Recorder : public Behaviour {
public:
    CallLog* log = nullptr;
    void Tick() { log->push_back("invoke"); }
    Routine EveryFrame() {
        for (;;) {
            // Awaiting before the write makes an entry mark a resumption within a frame, not the
            // start of the routine.
            co_await NextFrame();
            log->push_back("routine");
        }
    }
    Routine EveryEndOfFrame() {
        for (;;) {
            co_await EndOfFrame();
            log->push_back("end-of-frame");
        }
    }
};

class FrameOrderTest : public testsupport::EngineTest {
protected:
    CallLog calls; // outlives the engine: teardown callbacks still write here
};

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    Eng().SetFixedDeltaTime(static_cast<float>(1.0 / 60.0)); // exactly one fixed step a frame
    Eng().RegisterScene("Next", [&] { AddProbe(GameObject::Create("s"), calls, "Scene"); });

    GameObject& go = GameObject::Create("p");
    Probe& p = AddProbe(go, calls, "P");
    GameObject& doomed = GameObject::Create("d");
    // Both objects must outlive the scene load below, since their entries are expected after the
    // new scene's creation.
    KeepAlive(go);
    KeepAlive(doomed);
    Probe& d = AddProbe(doomed, calls, "D");
    auto& r = go.AddComponent<Recorder>();
    r.log = &calls;
    r.StartRoutine(r.EveryFrame());
    r.StartRoutine(r.EveryEndOfFrame());
    // An interval of one frame's length gives one "invoke" in the measured frame.
    r.InvokeRepeating(&Recorder::Tick, 0.0f, 1.0f / 60.0f, "Tick");
    for (auto phase : {FramePhase::Animations, FramePhase::Render, FramePhase::FrameEnd}) {
        // The phase is captured by value because the loop variable is gone by the time the hook
        // runs.
        Eng().AddPhaseHook(phase, [this, phase] {
            calls.push_back(phase == FramePhase::Animations ? "animations"
                            : phase == FramePhase::Render   ? "render"
                                                            : "frame-end");
        });
    }
    // This frame gets the Start callbacks of P and D out of the way and brings both routines to
    // their awaits, leaving the next frame with steady-state entries.
    Frames(1);
    // The load waits for the next frame: the log is cleared after this call, yet the scene's
    // creation heads the expected list.
    Eng().LoadScene("Next");
    // Destroying from Update shows the deferral: D's teardown is logged after the late updates and
    // before rendering.
    p.onUpdate = [&] {
        Destroy(&doomed);
        p.onUpdate = nullptr;
    };
    d.log = nullptr; // only its destruction matters from here
    d.onDisable = [&] { calls.push_back("D:Disable"); };
    d.onDestroy = [&] { calls.push_back("D:Destroy"); };
    calls.clear();
    Frames(1);
    // The new scene's object misses this frame's fixed step because its Start comes after it.
    EXPECT_EQ(calls, (CallLog{"Scene:Create", "Scene:Enable", "P:FixedUpdate", "Scene:Start", "P:Update",
                              "Scene:Update", "routine", "invoke", "animations", "P:LateUpdate", "Scene:LateUpdate",
                              "D:Disable", "D:Destroy", "render", "end-of-frame", "frame-end"}));
}

class FixedCounter : public Behaviour {
public:
    int steps = 0;
    void OnFixedUpdate() override { ++steps; }
};

// 50 steps a second; stalls up to the runners' cap are caught up in full, the excess beyond it is dropped.
TEST_F(FrameOrderTest, FixedStepsCoverAFramesScaledTimeUpToTheRunnersCap) {
    struct Case {
        float timeScale;
        double frame;
        int frames;
        int steps;
    };
    const Case cases[] = {
        {1, 0.25, 2, 25}, // 12.5 steps a frame
        {2, 0.25, 2, 50}, // twice the scaled time
        {1, 1.0, 1, 12},  // beyond the cap: as a capped frame
        {0, 0.25, 2, 0},  // paused
    };
    for (const Case& c : cases) {
        GameObject& go = GameObject::Create("fixed");
        FixedCounter& counter = go.AddComponent<FixedCounter>();
        Eng().SetFixedDeltaTime(0.02f);
        Eng().SetTimeScale(c.timeScale);
        Eng().Step(); // starts the counter
        counter.steps = 0;
        double fixedBefore = Eng().FixedTime();
        // Leftover time carries over: 0.25 s holds 12 steps of 0.02 s and half a step, so two such
        // frames give 25 steps, not 24.
        for (int i = 0; i < c.frames; ++i) {
            Eng().Step(c.frame);
        }
        EXPECT_EQ(counter.steps, c.steps) << c.timeScale << " x " << c.frame;
        // Fixed time is measured as a difference because the cases share one engine. The tolerance
        // absorbs the gap between 0.02f and the double 0.02.
        EXPECT_NEAR(Eng().FixedTime() - fixedBefore, c.steps * 0.02, 1e-6);
        DestroyImmediate(&go);
    }
}

TEST_F(FrameOrderTest, ClocksAdvanceAtFrameStartAndStandStillWithinAFrame) {
    GameObject& go = GameObject::Create("p");
    Probe& p = AddProbe(go, calls, "P");
    // Different starting values make the equality check fail if neither callback runs.
    double atUpdate = -1, atLate = -2;
    p.onUpdate = [&] { atUpdate = Eng().GameTime(); };
    p.onLateUpdate = [&] { atLate = Eng().GameTime(); };
    Frames(3);
    EXPECT_DOUBLE_EQ(atUpdate, atLate);
    EXPECT_NEAR(atUpdate, 3.0 / 60.0, 1e-9);
    EXPECT_EQ(Eng().FrameCount(), 3);
    Eng().SetTimeScale(0.5f);
    Frames(1);
    // Three full frames plus one at half speed make 3.5/60 s of game time, while unscaled time
    // counts four full frames.
    EXPECT_NEAR(Eng().GameTime(), 3.5 / 60.0, 1e-7);
    EXPECT_NEAR(Eng().UnscaledTime(), 4.0 / 60.0, 1e-9);
    EXPECT_FLOAT_EQ(Eng().DeltaTime(), 0.5f / 60.0f);
}

TEST_F(FrameOrderTest, InputEdgesLastExactlyOneFrame) {
    Input().InjectDown({100, 200});
    Frames(1);
    EXPECT_FALSE(Input().PointerDown()); // cleared at the end of the frame it was seen in
    GameObject& go = GameObject::Create("p");
    Probe& p = AddProbe(go, calls, "P");
    std::vector<std::string> seen;
    p.onUpdate = [&] {
        seen.push_back(std::string(Input().PointerDown() ? "down" : "") + (Input().PointerUp() ? "up" : "") +
                       (Input().PointerHeld() ? "held" : ""));
    };
    Input().InjectUp({100, 200});
    Frames(2);
    Input().InjectTap({5, 5});
    Frames(1);
    // The release is visible for one frame and gone in the next. A tap puts both edges into the
    // same frame and does not count as held.
    EXPECT_EQ(seen, (std::vector<std::string>{"up", "", "downup"}));
    EXPECT_EQ(Input().PointerPosition(), (Vector2{5, 5}));
}

} // namespace
