#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/tween/Tweens.h"
#include "tests/framework/TickerFixture.h"

using engine::GameObject;
using engine::LogLevel;
using frameworktest::RecordingMono;
using Sorvane::Core::TickerMono;
using testsupport::CallLog;

namespace {

class TickerDriverTest : public frameworktest::TickerTest {
protected:
    TickerMono* Driver() {
        auto drivers = Eng().FindObjectsOfType<TickerMono>(true);
        return drivers.empty() ? nullptr : drivers.front();
    }
};

TEST_F(TickerDriverTest, FirstSubscriptionMakesOneDriverNamedTickerThatServesThisAsset) {
    MakeEntity("A", false, true, false, false).GetGameObject().SetActive(true);
    MakeEntity("B", false, true, false, false).GetGameObject().SetActive(true);
    ASSERT_EQ(Eng().FindObjectsOfType<TickerMono>(true).size(), 1u);
    EXPECT_EQ(Driver()->GetGameObject().Name(), "Ticker");
    EXPECT_EQ(Driver()->GetTicker(), ticker);
}

TEST_F(TickerDriverTest, EntitiesTickInOrderOfSubscriptionEveryFrame) {
    RecordingMono& a = MakeEntity("A", false, true, false, false);
    RecordingMono& b = MakeEntity("B", false, true, false, false);
    b.GetGameObject().SetActive(true);
    a.GetGameObject().SetActive(true);
    calls.clear();
    Frame(2);
    EXPECT_EQ(calls, (CallLog{"B:Tick", "A:Tick", "B:Tick", "A:Tick"}));
}

TEST_F(TickerDriverTest, DriverLivesOnAcrossSceneLoadsFromItsFirstFrame) {
    Eng().RegisterScene("Next", [] {});
    auto& keeper = Eng().CreateAsset<frameworktest::RecordingSO>("Kept");
    keeper.calls = &calls;
    keeper.tag = "K";
    keeper.ticker = ticker;
    keeper.tick = true;
    keeper.Enable();
    Frame();
    EXPECT_EQ(Driver()->GetGameObject().GetScene(), Eng().KeepAliveScene());

    Eng().LoadScene("Next");
    Frame();
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (CallLog{"K:Tick"}));
    EXPECT_EQ(DriverCount(), 1);
}

TEST_F(TickerDriverTest, ADestroyedDriverIsRemadeByTheNextSubscriptionAndTheListsStay) {
    RecordingMono& a = MakeEntity("A", false, true, false, false);
    a.GetGameObject().SetActive(true);
    Frame();
    engine::Destroy(&Driver()->GetGameObject());
    Frame();
    calls.clear();
    Frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(DriverCount(), 0);

    MakeEntity("B", false, true, false, false).GetGameObject().SetActive(true);
    EXPECT_EQ(DriverCount(), 1);
    Frame();
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (CallLog{"A:Tick", "B:Tick"}));
}

TEST_F(TickerDriverTest, RemovingAnEntityThatNeverSubscribedChangesNothingAndMakesNoDriver) {
    RecordingMono& stranger = MakeEntity("S", false, false, false, false);
    ticker->UnsubTick(stranger);
    ticker->UnsubFixedTick(stranger);
    EXPECT_EQ(DriverCount(), 0);

    MakeEntity("A", false, true, false, false).GetGameObject().SetActive(true);
    ticker->UnsubTick(stranger);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (CallLog{"A:Tick"}));
}

TEST_F(TickerDriverTest, WithoutADriverTemplateSubscribingFailsAndAddsNothing) {
    ticker->tickerMonoPrefab = nullptr;
    RecordingMono& a = MakeEntity("A", false, true, false, false);
    a.GetGameObject().SetActive(true);
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_EQ(calls, (CallLog{"A:BindVariable", "A:ListenEvents"}));

    ticker->tickerMonoPrefab = Eng().FindTemplate("TickerMono");
    MakeEntity("B", false, true, false, false).GetGameObject().SetActive(true);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (CallLog{"B:Tick"}));
}

TEST_F(TickerDriverTest, DisablingALaterEntityDuringARunStillTicksItThisFrameOnly) {
    RecordingMono& a = MakeEntity("A", false, true, false, false);
    RecordingMono& b = MakeEntity("B", false, true, false, false);
    a.GetGameObject().SetActive(true);
    b.GetGameObject().SetActive(true);
    Frame();
    a.onTick = [&] {
        b.GetGameObject().SetActive(false);
        a.onTick = nullptr;
    };
    calls.clear();
    Frame(2);
    EXPECT_EQ(calls, (CallLog{"A:Tick", "B:DoDisable", "B:StopListenEvents", "B:UnbindVariable", "B:Tick", "A:Tick"}));
}

TEST_F(TickerDriverTest, AnEntityEnabledDuringARunFirstTicksInTheNextFrame) {
    RecordingMono& a = MakeEntity("A", false, true, false, false);
    RecordingMono& c = MakeEntity("C", false, true, false, false);
    a.GetGameObject().SetActive(true);
    Frame();
    a.onTick = [&] {
        c.GetGameObject().SetActive(true);
        a.onTick = nullptr;
    };
    calls.clear();
    Frame(2);
    EXPECT_EQ(calls, (CallLog{"A:Tick", "C:BindVariable", "C:ListenEvents", "C:DoEnable", "A:Tick", "C:Tick"}));
}

/// Throws from its early tick while `fail` is set.
class FailingEarly : public RecordingMono {
public:
    bool fail = true;
    void EarlyTick() override {
        Record("EarlyTick");
        if (fail) {
            throw std::runtime_error("early tick failed");
        }
    }
};

TEST_F(TickerDriverTest, AFailingEntryEndsTheRestOfThatFramesDriverCallOnly) {
    auto& go = GameObject::Create("F");
    go.SetActive(false);
    auto& failing = go.AddComponent<FailingEarly>();
    failing.calls = &calls;
    failing.tag = "F";
    failing.ticker = ticker;
    failing.earlyTick = true;
    go.SetActive(true);
    MakeEntity("A", true, true, true, false).GetGameObject().SetActive(true);
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);

    calls.clear();
    Frame();
    // The early list stops at the failure and the tick list is skipped; the late list is another callback.
    EXPECT_EQ(calls, (CallLog{"F:EarlyTick", "A:LateTick"}));
    failing.fail = false;
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (CallLog{"F:EarlyTick", "A:EarlyTick", "A:Tick", "A:LateTick"}));
}

/// Throws from DoDisable, so its disable sequence never reaches the unsubscription.
class FailingDisable : public RecordingMono {
public:
    void DoDisable() override { throw std::runtime_error("disable failed"); }
};

TEST_F(TickerDriverTest, AnEntityDestroyedWhileStillSubscribedIsSkipped) {
    auto& go = GameObject::Create("D");
    go.SetActive(false);
    auto& doomed = go.AddComponent<FailingDisable>();
    doomed.calls = &calls;
    doomed.tag = "D";
    doomed.ticker = ticker;
    doomed.tick = true;
    go.SetActive(true);
    MakeEntity("A", false, true, false, false).GetGameObject().SetActive(true);
    engine::Destroy(&go);
    Frame(); // destroyed at the end of this frame; its memory goes with the frame
    calls.clear();
    Frame(2);
    EXPECT_EQ(calls, (CallLog{"A:Tick", "A:Tick"}));
}

TEST_F(TickerDriverTest, TheTickStepEndsWithTheManualAnimationStepOnScaledAndUnscaledTime) {
    MakeEntity("A", true, true, true, false).GetGameObject().SetActive(true);
    float scaled = 0, unscaled = 0;
    engine::Tweens::Float(0, 1, 1,
                          [&](float v) {
                              scaled = v;
                              calls.push_back("Manual");
                          })
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::UpdateMode::Manual);
    engine::Tweens::Float(0, 1, 1, [&](float v) { unscaled = v; })
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::UpdateMode::Manual, true);
    Eng().SetTimeScale(0.5f);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (CallLog{"A:EarlyTick", "A:Tick", "Manual", "A:LateTick"}));
    Frame(9);
    EXPECT_NEAR(scaled, 10 * 0.5f * kFrame, 0.03f);
    EXPECT_NEAR(unscaled, 10 * kFrame, 0.03f);
    EXPECT_GT(unscaled, scaled * 1.5f);
}

} // namespace
