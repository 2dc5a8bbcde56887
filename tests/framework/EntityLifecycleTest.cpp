/*
 * Checks how entities join and leave the per-frame tick lists as they are enabled and disabled.
 * Entities append tagged names to the shared call log, so a test triggers a step, compares the
 * whole log and clears it before the next step. One group runs the same scenario over the
 * combinations of tick flags; the others cover a missing ticker, data assets enabled by hand,
 * removal order and components that register in assigned collections. Frames are driven
 * explicitly, and a newly created driver needs one frame before its fixed step takes part.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "framework/collections/TickCollection.h"
#include "framework/core/BaseTickMono.h"
#include "tests/framework/TickerFixture.h"

using engine::LogLevel;
using frameworktest::RecordingMono;
using frameworktest::RecordingSO;
using testsupport::CallLog;

namespace {

/// earlyTick, tick, lateTick, fixedTick.
using Flags = std::tuple<bool, bool, bool, bool>;

// Runs with one combination of flags per test, and derives the expected calls from the same flags
// that configure the entity.
class EntityFlagsTest : public frameworktest::TickerTest, public ::testing::WithParamInterface<Flags> {
protected:
    /// What one frame of exactly one fixed step calls: the fixed step comes first in the frame.
    static CallLog OneFrame(bool e, bool t, bool l, bool f) {
        // Flags (true, false, true, true) give FixedTick, EarlyTick, LateTick: the last flag of
        // the tuple leads the frame.
        CallLog frame;
        if (f) {
            frame.push_back("A:FixedTick");
        }
        if (e) {
            frame.push_back("A:EarlyTick");
        }
        if (t) {
            frame.push_back("A:Tick");
        }
        if (l) {
            frame.push_back("A:LateTick");
        }
        return frame;
    }
};

TEST_P(EntityFlagsTest, SequencesRunInOrderAndOnlyTheFlaggedListsTickWhileEnabled) {
    auto [e, t, l, f] = GetParam();
    RecordingMono& entity = MakeEntity("A", e, t, l, f);
    engine::GameObject& go = entity.GetGameObject();

    go.SetActive(true);
    EXPECT_EQ(calls, (CallLog{"A:BindVariable", "A:ListenEvents", "A:DoEnable"}));
    // The driver appears only once something subscribes, so an entity with no flags leaves the
    // count at 0.
    EXPECT_EQ(DriverCount(), (e || t || l || f) ? 1 : 0);

    Frame(); // the driver starts in this frame and joins the fixed step from the next one
    // Calls from the driver's starting frame are dropped, since they can lack the fixed step; the
    // next frame is the one compared.
    calls.clear();
    Frame();
    EXPECT_EQ(calls, OneFrame(e, t, l, f));

    calls.clear();
    go.SetActive(false);
    // Disabling mirrors enabling: the entity's own hook runs first, then listening ends, then
    // variables are unbound.
    EXPECT_EQ(calls, (CallLog{"A:DoDisable", "A:StopListenEvents", "A:UnbindVariable"}));
    calls.clear();
    Frame();
    EXPECT_TRUE(calls.empty());

    // Every enable adds one subscription per set flag and every disable removes one.
    go.SetActive(true);
    // Activation, disable and enable net to one subscription per flag. A leaked one would show as
    // a doubled call in the next frame.
    entity.SetEnabled(false);
    entity.SetEnabled(true);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, OneFrame(e, t, l, f));
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

// Builds a readable suffix: (true, false, false, true) becomes EarlyFixed. Without the fallback,
// the all-false case would yield an empty name, which GoogleTest does not accept. Names must also
// stay unique within the suite.
std::string FlagsName(const ::testing::TestParamInfo<Flags>& info) {
    auto [e, t, l, f] = info.param;
    std::string name = std::string(e ? "Early" : "") + (t ? "Tick" : "") + (l ? "Late" : "") + (f ? "Fixed" : "");
    return name.empty() ? "NoFlags" : name;
}

// Four booleans combine into 16 runs, in the tuple's order.
INSTANTIATE_TEST_SUITE_P(EveryCombination, EntityFlagsTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool(), ::testing::Bool()),
                         FlagsName);

using EntityLifecycleTest = frameworktest::TickerTest;

// The exception is logged rather than thrown out of SetActive. On enable it cuts the sequence
// before DoEnable; on disable it comes after DoDisable, so StopListenEvents and UnbindVariable are
// never reached.
TEST_F(EntityLifecycleTest, AFlagWithoutATickerStopsBothSequencesAtTheTickStep) {
    RecordingMono& entity = MakeEntity("A", false, false, true, false);
    entity.ticker = nullptr;
    entity.GetGameObject().SetActive(true);
    EXPECT_EQ(calls, (CallLog{"A:BindVariable", "A:ListenEvents"}));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);

    calls.clear();
    entity.GetGameObject().SetActive(false);
    EXPECT_EQ(calls, (CallLog{"A:DoDisable"}));
    // The log is not cleared between the two steps, so this total includes the exception from
    // enabling.
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
}

TEST_F(EntityLifecycleTest, AnEntityWithoutFlagsNeedsNoTicker) {
    RecordingMono& entity = MakeEntity("A", false, false, false, false);
    entity.ticker = nullptr;
    entity.GetGameObject().SetActive(true);
    entity.GetGameObject().SetActive(false);
    EXPECT_EQ(calls, (CallLog{"A:BindVariable", "A:ListenEvents", "A:DoEnable", "A:DoDisable", "A:StopListenEvents",
                              "A:UnbindVariable"}));
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
    EXPECT_EQ(DriverCount(), 0);
}

// Unlike a component here, the asset is enabled by direct calls, and repeated calls are not
// merged: two enables subscribe it twice to both lists.
TEST_F(EntityLifecycleTest, DataAssetEnableBindsListensAndJoinsTheListsOncePerCall) {
    auto& asset = Eng().CreateAsset<RecordingSO>("SO");
    asset.calls = &calls;
    asset.tag = "S";
    asset.ticker = ticker;
    asset.tick = true;
    asset.fixedTick = true;

    asset.Enable();
    EXPECT_EQ(calls, (CallLog{"S:BindVariable", "S:ListenEvents"}));
    EXPECT_EQ(DriverCount(), 1);
    asset.Enable();
    // Two frames carry the driver past its start, so the next one includes the fixed step.
    Frame(2);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (CallLog{"S:FixedTick", "S:FixedTick", "S:Tick", "S:Tick"}));

    calls.clear();
    asset.Disable();
    EXPECT_EQ(calls, (CallLog{"S:StopListenEvents", "S:UnbindVariable"}));
    calls.clear();
    Frame();
    // One disable removes one entry per list, leaving the other subscription ticking.
    EXPECT_EQ(calls, (CallLog{"S:FixedTick", "S:Tick"}));
}

// The tick list is S, M, S before the disable. Taking the last S leaves S, M; taking the first
// would leave M, S, which the final comparison would catch.
TEST_F(EntityLifecycleTest, RemovalTakesTheLaterOfTwoEntriesOfTheSameEntity) {
    auto& asset = Eng().CreateAsset<RecordingSO>("SO");
    asset.calls = &calls;
    asset.tag = "S";
    asset.ticker = ticker;
    asset.tick = true;
    RecordingMono& mono = MakeEntity("M", false, true, false, false);

    asset.Enable();
    mono.GetGameObject().SetActive(true);
    asset.Enable();
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (CallLog{"S:Tick", "M:Tick", "S:Tick"}));

    asset.Disable();
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (CallLog{"S:Tick", "M:Tick"}));
}

/// Records its entity operations, which its replaced enable and disable callbacks must never run.
class RecordingTickMono : public frameworktest::RecordingEntity<Sorvane::Core::BaseTickMono> {};

TEST_F(EntityLifecycleTest, TickMonoKeepsItselfInItsAssignedCollectionsInsteadOfTheTicker) {
    auto& early = Eng().CreateAsset<Sorvane::Collections::TickCollection>("Early");
    auto& fixed = Eng().CreateAsset<Sorvane::Collections::TickCollection>("Fixed");
    auto& go = engine::GameObject::Create("T");
    // Inactive while being set up, so the collections are assigned before the enable that reads
    // them.
    go.SetActive(false);
    auto& mono = go.AddComponent<RecordingTickMono>();
    mono.calls = &calls;
    mono.earlyTickCollection = &early;
    mono.fixedTickCollection = &fixed;
    mono.tick = true; // no ticker: the entity sequence would fail here if it ran

    go.SetActive(true);
    // The collections hold interface pointers, so the component is converted to that base before
    // comparing.
    Sorvane::Collections::ITick* asTick = &mono;
    EXPECT_EQ(early.List(), std::vector<Sorvane::Collections::ITick*>{asTick});
    EXPECT_EQ(fixed.List(), std::vector<Sorvane::Collections::ITick*>{asTick});

    go.SetActive(false);
    // Disabling takes the component out again, so enabling it a second time gives a count of 1 and
    // not 2.
    EXPECT_EQ(early.Count(), 0);
    EXPECT_EQ(fixed.Count(), 0);
    go.SetActive(true);
    EXPECT_EQ(early.Count(), 1);

    Frame(2);
    // An empty log shows that neither the entity sequence nor any tick ran, even with the tick
    // flag set and no ticker.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(DriverCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

// Unassigned collections are skipped quietly: no entity call is recorded and no exception is
// logged.
TEST_F(EntityLifecycleTest, TickMonoWithoutCollectionsDoesNothingOnEnableAndDisable) {
    auto& go = engine::GameObject::Create("T");
    auto& mono = go.AddComponent<RecordingTickMono>();
    mono.calls = &calls;
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

} // namespace
