/*
 * Checks when coroutine routines and delayed calls of a component run, and what ends them. The
 * routines append tags and frame numbers to a call log, which the tests compare with an exact
 * expected list, so order matters as well as timing. Starting a routine runs it at once up to its
 * first wait; after that it moves only when a test advances the engine with Frames. The expected
 * numbers correspond to steps of 1/60 second, so 0.05 s is three frames and 0.5 s is thirty.
 */
#include <gtest/gtest.h>

#include "tests/support/Fixture.h"

using namespace engine;
using testsupport::CallLog;

namespace {

/// A component whose routines write what they reach into a log.
class Runner : public Behaviour {
public:
    // Not owned, and null until the fixture sets it. The routines write through it without a
    // check, so it must be set before one is started.
    CallLog* log = nullptr;

    // The tag is taken by value so that it is copied into the coroutine's own frame. A reference
    // to the caller's temporary string would dangle after the first wait.
    Routine WaitThen(std::string tag, float seconds, bool realTime) {
        log->push_back(tag + ":begin");
        if (realTime) {
            co_await WaitRealSeconds(seconds);
        } else {
            co_await WaitSeconds(seconds);
        }
        log->push_back(tag + ":end@" + std::to_string(FrameCount()));
    }
    // A routine that waits n frames, not to be confused with the fixture's Frames, which advances
    // the engine.
    Routine Frames(std::string tag, int n) {
        co_await WaitFrames(n);
        log->push_back(tag + "@" + std::to_string(FrameCount()));
    }
    Routine NextThenEnd() {
        co_await NextFrame();
        log->push_back("next@" + std::to_string(FrameCount()));
        co_await EndOfFrame();
        log->push_back("end@" + std::to_string(FrameCount()));
    }
    Routine Until(std::function<bool()> p) {
        co_await WaitUntil(std::move(p));
        log->push_back("until@" + std::to_string(FrameCount()));
    }
    Routine Inner() {
        log->push_back("inner:begin");
        co_await WaitFrames(2);
        log->push_back("inner:end@" + std::to_string(FrameCount()));
    }
    Routine Outer() {
        log->push_back("outer:begin");
        // The nested routine runs at once up to its own first wait, so "inner:begin" is logged
        // before StartRoutine returns for the outer one.
        co_await Inner();
        log->push_back("outer:end@" + std::to_string(FrameCount()));
    }
    Routine Instant() {
        log->push_back("instant");
        // Makes this function a coroutine although it never waits.
        co_return;
    }
    Routine OuterOfInstant() {
        co_await Instant();
        log->push_back("after-instant@" + std::to_string(FrameCount()));
    }
    // Has no end of its own, so whatever stops the log entries must have come from outside.
    Routine Loop(std::string tag) {
        for (;;) {
            co_await NextFrame();
            log->push_back(tag);
        }
    }
    Routine Throws() {
        // Waiting first moves the throw into a later frame, out of the test's StartRoutine call.
        co_await NextFrame();
        throw InvalidOperationException("routine failed");
    }
    Routine StopsItself() {
        co_await NextFrame();
        // Stops the very routine that is running. The code goes on to the next co_await and is not
        // resumed from there.
        StopAllRoutines();
        log->push_back("still-runs-to-next-wait");
        co_await NextFrame();
        log->push_back("never");
    }

    static long FrameCount() { return static_cast<long>(Engine::Current().FrameCount()); }
    long base = 0; // frames are logged relative to it
    void Mark(const std::string& tag) {
        // The phase is recorded with the frame because an end-of-frame resume and a routine-phase
        // resume can carry the same number. With base 4, reaching this in frame 5 logs "@1".
        FramePhase phase = Engine::Current().CurrentPhase();
        const char* name = phase == FramePhase::Routines     ? "routines"
                           : phase == FramePhase::EndOfFrame ? "end"
                                                             : "other";
        log->push_back(tag + "@" + std::to_string(FrameCount() - base) + ":" + name);
    }
    // Three levels; the innermost waits a frame, or for the end of the frame first.
    Routine Level3(bool endOfFrame) {
        co_await NextFrame();
        if (endOfFrame) {
            co_await EndOfFrame();
        }
        Mark("3");
    }
    Routine Level2(bool endOfFrame) {
        co_await Level3(endOfFrame);
        Mark("2");
    }
    Routine Level1(bool endOfFrame) {
        co_await Level2(endOfFrame);
        Mark("1");
    }
};

class RoutineTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        go = &GameObject::Create("runner");
        runner = &go->AddComponent<Runner>();
        // The routines write into the fixture's list, so a test reads calls directly. The log that
        // one test searches is a different object, the captured engine log.
        runner->log = &calls;
    }
    CallLog calls;
    GameObject* go = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsSynchronouslyUntilItsFirstWait) {
    runner->StartRoutine(runner->WaitThen("w", 0.1f, false));
    EXPECT_EQ(calls, (CallLog{"w:begin"}));
}

TEST_F(RoutineTest, ScaledWaitStopsAtTimeScaleZeroAndRealWaitGoesOn) {
    Eng().SetTimeScale(0);
    runner->StartRoutine(runner->WaitThen("scaled", 0.05f, false));
    runner->StartRoutine(runner->WaitThen("real", 0.05f, true));
    Frames(10);
    // Real time passes at scale 0, so 0.05 s are over in frame 3, while the scaled wait has made
    // no progress after ten frames.
    EXPECT_EQ(calls, (CallLog{"scaled:begin", "real:begin", "real:end@3"}));
    Eng().SetTimeScale(1);
    Frames(10);
    EXPECT_EQ(calls.back(), "scaled:end@13"); // 0.05 s of scaled time after frame 10
}

TEST_F(RoutineTest, FrameWaitsCountFramesAndEndOfFrameFollowsTheSameFrame) {
    runner->StartRoutine(runner->Frames("f3", 3));
    runner->StartRoutine(runner->NextThenEnd());
    Frames(4);
    // The order follows the time of resuming, not of starting: the three-frame wait was started
    // first but finishes last.
    EXPECT_EQ(calls, (CallLog{"next@1", "end@1", "f3@3"}));
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrame) {
    int polls = 0;
    runner->StartRoutine(runner->Until([&] { return ++polls == 3; }));
    Frames(5);
    EXPECT_EQ(polls, 3);
    // Ending in frame 3 on the third poll means that the polls came in frames 1, 2 and 3, with
    // none at the start. Once true, the condition is not asked again.
    EXPECT_EQ(calls, (CallLog{"until@3"}));
}

TEST_F(RoutineTest, AnOuterRoutineWaitsForTheNestedOne) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(calls, (CallLog{"outer:begin", "inner:begin"}));
    Frames(3);
    // The outer routine goes on in the same frame in which the nested one ends, so nesting costs
    // no extra frame.
    EXPECT_EQ(calls, (CallLog{"outer:begin", "inner:begin", "inner:end@2", "outer:end@2"}));
}

TEST_F(RoutineTest, ParentsResumeInTheRoutinePhaseWhateverTheNestingDepth) {
    struct Case {
        bool endOfFrame;
        CallLog expected;
    };
    const Case cases[] = {
        // Ends in the routine phase: every level goes on in that same phase.
        {false, {"3@1:routines", "2@1:routines", "1@1:routines"}},
        // Ends at the end of frame 1: the parents go on in frame 2's routine phase, never at an end of frame.
        {true, {"3@1:end", "2@2:routines", "1@2:routines"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        runner->StopAllRoutines();
        // The frame counter keeps running between the cases. The first case uses four frames, so
        // the second has base 4 and its frame 5 is logged as 1.
        runner->base = Runner::FrameCount();
        runner->StartRoutine(runner->Level1(c.endOfFrame));
        Frames(4);
        EXPECT_EQ(calls, c.expected) << (c.endOfFrame ? "end of frame" : "routine phase");
    }
}

TEST_F(RoutineTest, ANestedRoutineThatEndsAtOnceDoesNotCostAFrame) {
    runner->StartRoutine(runner->OuterOfInstant());
    // Frame 0 shows that the code after the nested call ran inside StartRoutine, before a frame
    // was advanced.
    EXPECT_EQ(calls, (CallLog{"instant", "after-instant@0"}));
}

TEST_F(RoutineTest, StopOneLeavesTheOthersAndStopAllEndsEveryOne) {
    RoutineHandle a = runner->StartRoutine(runner->Loop("a"));
    runner->StartRoutine(runner->Loop("b"));
    Frames(1);
    runner->StopRoutine(a);
    runner->StopRoutine(a); // stopping twice is harmless
    Frames(1);
    runner->StopAllRoutines();
    Frames(2);
    // The first frame logs a and b, the second only b, and the last two nothing.
    EXPECT_EQ(calls, (CallLog{"a", "b", "b"}));
}

TEST_F(RoutineTest, StoppingTheOuterLeavesTheNestedRunningButStopAllEndsBoth) {
    RoutineHandle outer = runner->StartRoutine(runner->Outer());
    runner->StopRoutine(outer);
    Frames(3);
    // The nested routine finishes in frame 2 on its own, but "outer:end" is missing because its
    // parent was stopped.
    EXPECT_EQ(calls, (CallLog{"outer:begin", "inner:begin", "inner:end@2"}));
    calls.clear();
    runner->StartRoutine(runner->Outer());
    runner->StopAllRoutines();
    Frames(3);
    EXPECT_EQ(calls, (CallLog{"outer:begin", "inner:begin"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingTheComponentDoesNot) {
    runner->StartRoutine(runner->Loop("x"));
    runner->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(calls, (CallLog{"x"}));
    // Deactivating ends the loop for good: activating again does not restart it, so no further "x"
    // appears.
    go->SetActive(false);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(calls, (CallLog{"x"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectThrows) {
    go->SetActive(false);
    EXPECT_THROW(runner->StartRoutine(runner->Loop("x")), InvalidOperationException);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    runner->StartRoutine(runner->Throws());
    Frames(3);
    // The exception is caught and logged by the engine, so it does not come out of Frames and the
    // later frames still run.
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Exception, "routine failed"));
}

TEST_F(RoutineTest, StopAllFromInsideARoutineEndsItAtItsNextWait) {
    runner->StartRoutine(runner->StopsItself());
    Frames(3);
    EXPECT_EQ(calls, (CallLog{"still-runs-to-next-wait"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    runner->StartRoutine(runner->Loop("x"));
    // Destruction takes effect later in the frame, not at this call. The runner pointer must not
    // be used after the frames below, so only calls is read.
    Destroy(go);
    Frames(3);
    EXPECT_EQ(calls, (CallLog{"x"})); // the frame of the destruction still ran it once
}

// --- Delayed calls by name ----------------------------------------------------------------------

class Caller : public Behaviour {
public:
    int shown = 0, done = 0;
    void ShowButton() { ++shown; }
    void DoneLevel() { ++done; }
};

class DelayedCallTest : public testsupport::EngineTest {};

TEST_F(DelayedCallTest, RunsAfterItsDelayOnScaledTimeAndCanBeCancelledByName) {
    GameObject& go = GameObject::Create("c");
    auto& c = go.AddComponent<Caller>();
    // The member pointer says what to run. The text is the name by which IsInvoking and
    // CancelInvoke find the call.
    c.Invoke(&Caller::ShowButton, 0.5f, "ShowButton");
    c.Invoke(&Caller::DoneLevel, 0.5f, "DoneLevel");
    EXPECT_TRUE(c.IsInvoking("ShowButton"));
    c.CancelInvoke("DoneLevel");
    // One frame short of 0.5 s, so the call must still be pending.
    Frames(29);
    EXPECT_EQ(c.shown, 0);
    Frames(1);
    EXPECT_EQ(c.shown, 1);
    EXPECT_EQ(c.done, 0);
    // Without a name this asks about all pending calls. One has run and the other was cancelled,
    // so none is left.
    EXPECT_FALSE(c.IsInvoking());
}

TEST_F(DelayedCallTest, StandsStillAtTimeScaleZero) {
    GameObject& go = GameObject::Create("c");
    auto& c = go.AddComponent<Caller>();
    c.Invoke(&Caller::ShowButton, 0.1f, "ShowButton");
    Eng().SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(c.shown, 0);
    Eng().SetTimeScale(1);
    // 0.1 s takes six frames and the seventh is slack. Had the 60 frames at scale 0 counted, the
    // call would have run already.
    Frames(7);
    EXPECT_EQ(c.shown, 1);
}

TEST_F(DelayedCallTest, RunsWhileDisabledOrInactiveAndIsDroppedWhenDestroyed) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    auto& ca = a.AddComponent<Caller>();
    auto& cb = b.AddComponent<Caller>();
    ca.Invoke(&Caller::ShowButton, 0.1f, "ShowButton");
    cb.Invoke(&Caller::ShowButton, 0.1f, "ShowButton");
    ca.SetEnabled(false);
    a.SetActive(false);
    // After the frames below, cb refers to a destroyed component, so only ca is checked.
    Destroy(&b);
    Frames(10);
    EXPECT_EQ(ca.shown, 1);
}

TEST_F(DelayedCallTest, CancelAllStopsEveryPendingCall) {
    GameObject& go = GameObject::Create("c");
    auto& c = go.AddComponent<Caller>();
    c.Invoke(&Caller::ShowButton, 0.1f, "ShowButton");
    // The delay is 0 but the first run waits for the next frame, which is why the count starts at
    // frame 1.
    c.InvokeRepeating(&Caller::DoneLevel, 0.0f, 0.1f, "DoneLevel");
    Frames(13); // repeats at frames 1, 6 and 12 (0, 0.1 and 0.2 s)
    EXPECT_EQ(c.done, 3);
    c.CancelInvoke();
    Frames(30);
    // ShowButton had already run after 0.1 s, so the repeating call was the only one left to
    // cancel. Both counts stay put for another 30 frames.
    EXPECT_EQ(c.shown, 1);
    EXPECT_EQ(c.done, 3);
}

} // namespace
