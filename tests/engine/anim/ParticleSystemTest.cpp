/*
 * Checks how a particle system plays, ends and reports its end, driven frame by frame through the
 * engine fixture. StopProbe sits on the same object and records the callbacks, so a test starts or
 * stops the system, runs frames and reads the probe. The fixture first stops the system, because a
 * new one starts by itself; the parameterized suite at the end relies on that automatic start
 * instead.
 */
#include <gtest/gtest.h>

#include "engine/anim/IParticleStoppedReceiver.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "tests/support/Fixture.h"

using namespace engine;

namespace {

// Counts the callbacks and notes whether the system still reported playing during the latest one.
// It looks the system up on its own object, so it must share an object with a ParticleSystem
// before a callback arrives.
class StopProbe : public Behaviour, public IParticleStoppedReceiver {
public:
    int stops = 0;
    bool sawPlaying = false;
    std::function<void()> onStop;
    void OnParticleSystemStopped() override {
        // Counted before onStop runs, so a hook that throws still leaves its call on record.
        ++stops;
        sawPlaying = GetComponent<ParticleSystem>()->IsPlaying();
        if (onStop) {
            onStop();
        }
    }
};

class ParticleSystemTest : public testsupport::EngineTest {
protected:
    ParticleSystemTest() : go(GameObject::Create("burst")) {
        probe = &go.AddComponent<StopProbe>();
        ps = &go.AddComponent<ParticleSystem>();
        ps->Stop(); // it plays on enable by default
        ps->SetLoop(false);
        ps->SetDuration(1);
        // Set after the Stop above, so that first stop does not reach the probe and stops begins
        // at 0.
        ps->SetStopAction(ParticleStopAction::Callback);
    }
    GameObject& go;
    StopProbe* probe = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, StopsAfterItsDurationAndCallsBackOnce) {
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    // One second is 60 frames of 1/60 s: 58 stays short of the end and 3 more pass it, which
    // leaves room for rounding in the summed frame times.
    Frames(58);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(probe->stops, 0);
    Frames(3);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(probe->stops, 1);
    EXPECT_FALSE(probe->sawPlaying) << "receivers already see it stopped";
    Frames(60);
    EXPECT_EQ(probe->stops, 1);
}

TEST_F(ParticleSystemTest, StopCallsBackAtOnceAndOnlyWhilePlaying) {
    ps->Play();
    Frames(10);
    ps->Stop();
    EXPECT_EQ(probe->stops, 1);
    ps->Stop();
    EXPECT_EQ(probe->stops, 1);
}

TEST_F(ParticleSystemTest, NoCallbackWhenTheStopActionIsNone) {
    ps->SetStopAction(ParticleStopAction::None);
    ps->Play();
    Frames(70);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    ps->Stop();
    EXPECT_EQ(probe->stops, 0);
    EXPECT_TRUE(go.ActiveSelf());
}

TEST_F(ParticleSystemTest, LoopingNeverStopsByItselfAndPlayWhilePlayingDoesNotRestart) {
    ps->SetLoop(true);
    ps->Play();
    Frames(30);
    ps->Play();
    // 30 frames are 0.5 s; a restart by the second Play would have put the time back to 0.
    EXPECT_NEAR(ps->Time(), 0.5f, 1e-4f);
    EXPECT_EQ(ps->PlayCount(), 2) << "the one on enable and this one";
    Frames(200);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(probe->stops, 0);
    EXPECT_LT(ps->Time(), 1.0f);
}

TEST_F(ParticleSystemTest, RunsOnScaledTimeUnlessToldOtherwise) {
    ps->Play();
    Eng().SetTimeScale(0);
    Frames(120);
    EXPECT_TRUE(ps->IsPlaying());
    ps->SetUseUnscaledTime(true);
    Frames(61);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, DeactivationStopsQuietlyAndPlayOnEnableStartsAgain) {
    ps->Play();
    go.SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(probe->stops, 0);
    ps->Play();
    EXPECT_FALSE(ps->IsPlaying()) << "an inactive system does not start";
    go.SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    ps->SetPlayOnEnable(false);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, OnlyEnabledReceiversAreToldAndAFailureDoesNotStopTheOthers) {
    auto& second = go.AddComponent<StopProbe>();
    auto& off = go.AddComponent<StopProbe>();
    off.SetEnabled(false);
    // The exception must not leave Stop: it is logged, and the other enabled receiver still gets
    // its call.
    probe->onStop = [] { throw InvalidOperationException("receiver failed"); };
    ps->Play();
    ps->Stop();
    EXPECT_EQ(probe->stops, 1);
    EXPECT_EQ(second.stops, 1);
    EXPECT_EQ(off.stops, 0);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Exception, "receiver failed"));
}

TEST_F(ParticleSystemTest, AReceiverCanStartARoutineThatGivesTheObjectBackAFrameLater) {
    struct Returner : Behaviour, IParticleStoppedReceiver {
        // The callback runs inside Stop, and the routine waits a frame before deactivating, so the
        // object is still active right after Stop returns.
        void OnParticleSystemStopped() override { StartRoutine(GiveBack()); }
        Routine GiveBack() {
            co_await NextFrame();
            GetGameObject().SetActive(false);
        }
    };
    go.AddComponent<Returner>();
    ps->Play();
    Frames(5);
    ps->Stop();
    EXPECT_TRUE(go.ActiveSelf());
    Frames(1);
    EXPECT_FALSE(go.ActiveSelf());
    go.SetActive(true); // spawned again: plays again
    EXPECT_TRUE(ps->IsPlaying());
}

struct StopActionCase {
    ParticleStopAction action;
    int callbacks;
    bool activeAfter;
    // When false, the test skips the other two expectations, so their values in that row have no
    // effect.
    bool aliveAfterFrame;
};
void PrintTo(const StopActionCase& c, std::ostream* os) {
    *os << "stop action " << static_cast<int>(c.action);
}

class ParticleStopActionTest : public testsupport::EngineTest, public ::testing::WithParamInterface<StopActionCase> {};

TEST_P(ParticleStopActionTest, StoppingRunsTheChosenAction) {
    const auto& c = GetParam();
    GameObject& go = GameObject::Create("fx");
    auto& probe = go.AddComponent<StopProbe>();
    auto& ps = go.AddComponent<ParticleSystem>();
    // Play is not called here: the system started when it was added, and loop, duration and action
    // are changed while it runs.
    ps.SetLoop(false);
    ps.SetDuration(0.25f);
    ps.SetStopAction(c.action);
    // Tells whether the object still exists; go, probe and ps are plain references and may be used
    // only after it says so.
    Ref<GameObject> ref(go);
    // 0.25 s is 15 frames, so 20 run past the end.
    Frames(20);
    ASSERT_EQ(ref.IsAlive(), c.aliveAfterFrame);
    if (c.aliveAfterFrame) {
        EXPECT_EQ(probe.stops, c.callbacks);
        EXPECT_EQ(go.ActiveSelf(), c.activeAfter);
        EXPECT_FALSE(ps.IsPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, ParticleStopActionTest,
                         ::testing::Values(StopActionCase{ParticleStopAction::None, 0, true, true},
                                           StopActionCase{ParticleStopAction::Callback, 1, true, true},
                                           StopActionCase{ParticleStopAction::Disable, 0, false, true},
                                           StopActionCase{ParticleStopAction::Destroy, 0, true, false}));

} // namespace
