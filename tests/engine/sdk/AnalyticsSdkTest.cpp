/*
 * These tests check what the analytics and attribution SDKs write to their record files and what
 * they keep in memory. Calls are made at known frames, then the JSON lines are read back with
 * ReadRecords and compared with Records, Events or Tracked. The fixture supplies the settings, the
 * frame clock, the restart and the captured log. Parameterised cases cover the dependency answer
 * and the rules for event names.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "tests/engine/sdk/SdkTest.h"

using engine::LogLevel;
using engine::sdk::AdRevenueRecord;
using engine::sdk::AnalyticsDependencyStatus;
using engine::sdk::AnalyticsParameter;
using engine::sdk::AnalyticsSdk;
using engine::sdk::AttributionSdk;
using nlohmann::json;

namespace {

class AnalyticsSdkTest : public sdktest::SdkTest {
protected:
    // Looks the instance up on each call, so the tests hold no reference to it across a Restart.
    AnalyticsSdk& Analytics() { return AnalyticsSdk::Current(); }
};

// Each pair is the configured status number and the name ToString must give for it.
class DependencyAnswer : public AnalyticsSdkTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(DependencyAnswer, ComesAfterTheLatencyWithTheConfiguredStatusAndItsName) {
    Settings().analytics.dependencyStatus = GetParam().first;
    std::string answer;
    // The callback writes to a local by reference, which works because the frames that deliver the
    // answer run before the test returns.
    Analytics().CheckDependencies([&](AnalyticsDependencyStatus s) {
        answer = std::to_string(static_cast<int>(s)) + " " + engine::sdk::ToString(s);
    });
    // Five frames bring no answer and the sixth does, so this pins the exact delay, not just that
    // an answer comes.
    Frames(5);
    EXPECT_EQ(answer, "");
    Frames(1);
    EXPECT_EQ(answer, std::to_string(GetParam().first) + " " + GetParam().second);
}

// 42 is no known status: the number must still arrive unchanged, while its name becomes "Unknown",
// giving "42 Unknown".
INSTANTIATE_TEST_SUITE_P(Statuses, DependencyAnswer,
                         ::testing::Values(std::make_pair(0, "Available"), std::make_pair(7, "UnavailableOther"),
                                           std::make_pair(3, "UnavailableMissing"), std::make_pair(42, "Unknown")));

TEST_F(AnalyticsSdkTest, EveryRecordReachesAnalyticsJsonlExactlyAsSent) {
    // Moving on two frames first makes each record carry frame 2, so a frame number stuck at zero
    // would show.
    Frames(2);
    Analytics().SetAnalyticsCollectionEnabled(true);
    Analytics().SetUserProperty(AnalyticsSdk::UserPropertySignUpMethod, "Google");
    Analytics().LogEvent("Story_Mode");
    Analytics().LogEvent("Play_story_mode", AnalyticsParameter("level", 3));
    // 2.5 is exact in both float and double, so the comparison needs no tolerance. 9'000'000'000
    // does not fit in 32 bits and would be damaged by a narrower integer.
    Analytics().LogEvent("ad_impression", {{"ad_platform", "SecondNetwork"},
                                           {"value", static_cast<double>(2500000.0f / 1000000.0f)},
                                           {"big", int64_t{9'000'000'000}}});
    Analytics().LogEvent(AnalyticsSdk::EventLevelUp, AnalyticsParameter(AnalyticsSdk::ParameterLevel, int64_t{4}));
    Analytics().CustomEvent("engine_event", {{"key", "value"}, {"count", 2}});

    // The braces decide the JSON type: a list of pairs that each start with a string becomes an
    // object, and one more pair of braces makes an array. The event without parameters needs
    // json::array(), since empty braces would give null. Event parameters are an array and keep
    // their order, while custom event values are an object, where key order does not matter.
    const std::vector<json> expected = {
        {{"type", "collection"}, {"enabled", true}, {"frame", 2}},
        {{"type", "user_property"}, {"name", "sign_up_method"}, {"value", "Google"}, {"frame", 2}},
        {{"type", "event"}, {"name", "Story_Mode"}, {"params", json::array()}, {"frame", 2}},
        {{"type", "event"}, {"name", "Play_story_mode"}, {"params", {{{"name", "level"}, {"int", 3}}}}, {"frame", 2}},
        {{"type", "event"},
         {"name", "ad_impression"},
         {"params",
          {{{"name", "ad_platform"}, {"string", "SecondNetwork"}},
           {{"name", "value"}, {"double", 2.5}},
           {{"name", "big"}, {"int", 9'000'000'000}}}},
         {"frame", 2}},
        {{"type", "event"}, {"name", "level_up"}, {"params", {{{"name", "level"}, {"int", 4}}}}, {"frame", 2}},
        {{"type", "custom_event"},
         {"name", "engine_event"},
         {"values", {{"count", 2}, {"key", "value"}}},
         {"frame", 2}},
    };
    EXPECT_EQ(ReadRecords(AnalyticsSdk::FileName), expected);
    // The records the SDK returns must match the file as well, not just the calls made.
    EXPECT_EQ(Analytics().Records(), expected);
    // One object per line, each line complete.
    const std::string text = ReadText(Analytics().FilePath());
    // Seven records need seven newlines, so the last line must be ended too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(expected.size()));
    // Of the seven records, only the four LogEvent calls count as events; the switch, the user
    // property and the custom event do not.
    ASSERT_EQ(Analytics().Events().size(), 4u);
    // The level was passed as a plain int and must compare equal to an int64_t parameter.
    EXPECT_EQ(Analytics().Events()[1].parameters, (std::vector<AnalyticsParameter>{{"level", int64_t{3}}}));
}

TEST_F(AnalyticsSdkTest, RecordsAreAppendedAcrossRuns) {
    Analytics().LogEvent("First");
    // The second run must add to the file of the first rather than start it afresh.
    Restart();
    AnalyticsSdk::Current().LogEvent("Second");
    auto records = ReadRecords(AnalyticsSdk::FileName);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["name"], "First");
    EXPECT_EQ(records[1]["name"], "Second");
}

TEST_F(AnalyticsSdkTest, ALongSessionKeepsOnlyTheLatestInMemoryWhileTheFilesHoldEverything) {
    // Both counts pass their limits by a known amount, which tells which entry is the oldest one
    // kept: going 100 over drops Event_0 to Event_99, and going 40 over drops source_0 to
    // source_39.
    const size_t events = AnalyticsSdk::kKeptEvents + 100;
    const size_t revenues = AttributionSdk::kKeptRecords + 40;
    for (size_t i = 0; i < events; ++i) {
        Analytics().LogEvent("Event_" + std::to_string(i));
    }
    for (size_t i = 0; i < revenues; ++i) {
        AdRevenueRecord record("source_" + std::to_string(i));
        AttributionSdk::Current().TrackAdRevenue(record);
    }

    const auto& kept = Analytics().Events();
    ASSERT_EQ(kept.size(), AnalyticsSdk::kKeptEvents);
    EXPECT_EQ(kept.front().name, "Event_100");
    EXPECT_EQ(kept.back().name, "Event_" + std::to_string(events - 1));
    const auto& tracked = AttributionSdk::Current().Tracked();
    ASSERT_EQ(tracked.size(), AttributionSdk::kKeptRecords);
    EXPECT_EQ(tracked.front().Source(), "source_40");

    const std::vector<json> records = ReadRecords(AnalyticsSdk::FileName);
    // The file still starts at Event_0, and Records returns that full history, unlike Events,
    // which is cut to kKeptEvents.
    ASSERT_EQ(records.size(), events);
    EXPECT_EQ(records.front()["name"], "Event_0");
    EXPECT_EQ(Analytics().Records(), records) << "the records are the file's";
    const std::vector<json> revenue = ReadRecords(AttributionSdk::FileName);
    ASSERT_EQ(revenue.size(), revenues);
    EXPECT_EQ(revenue.front()["source"], "source_0");
}

TEST_F(AnalyticsSdkTest, WithCollectionOffEventsAndUserPropertiesAreDropped) {
    Analytics().SetAnalyticsCollectionEnabled(false);
    Analytics().LogEvent("Story_Mode");
    Analytics().SetUserProperty("sign_up_method", "Google");
    EXPECT_TRUE(Analytics().Events().empty());
    EXPECT_TRUE(Analytics().UserProperties().empty());
    // The event and the user property each count as one drop.
    EXPECT_EQ(Analytics().Dropped(), 2);
    EXPECT_EQ(ReadRecords(AnalyticsSdk::FileName).size(), 1u); // the switch itself
}

// Each pair is an event name and whether it must be accepted.
class EventName : public AnalyticsSdkTest, public ::testing::WithParamInterface<std::pair<std::string, bool>> {};

TEST_P(EventName, IsAcceptedOnlyWhenTheSdkWouldTakeIt) {
    Analytics().LogEvent(GetParam().first);
    EXPECT_EQ(Analytics().Events().size(), GetParam().second ? 1u : 0u);
    // A refusal must also leave a warning, and an accepted name must leave none.
    EXPECT_EQ(log.ContainsSubstring(LogLevel::Warning, "refused"), !GetParam().second);
}

// The cases fix the rule from both sides: 40 characters pass and 41 do not, the first must be a
// letter, and the rest may be letters, digits or underscores. The explicit std::string makes
// make_pair produce the pair type that EventName expects.
INSTANTIATE_TEST_SUITE_P(
    Names, EventName,
    ::testing::Values(std::make_pair(std::string("DollPick3"), true),
                      std::make_pair(std::string("Choose_Battle_After_0"), true),
                      std::make_pair(std::string(40, 'a'), true), std::make_pair(std::string(41, 'a'), false),
                      std::make_pair(std::string(""), false), std::make_pair(std::string("3rd"), false),
                      std::make_pair(std::string("_x"), false), std::make_pair(std::string("has space"), false),
                      std::make_pair(std::string("dash-ed"), false)));

TEST_F(AnalyticsSdkTest, AnInvalidParameterNameDropsTheWholeEvent) {
    // The event name is valid, so the space in the parameter name alone causes the drop.
    Analytics().LogEvent("ok_event", AnalyticsParameter("bad name", 1));
    EXPECT_TRUE(Analytics().Events().empty());
}

TEST_F(AnalyticsSdkTest, AdRevenueRecordsReachAttributionJsonlWithWhatWasSet) {
    Frames(1);
    AdRevenueRecord mediation("applovin_max_sdk");
    mediation.SetRevenue(0.0125, "USD");
    mediation.SetAdRevenueNetwork("SimulatedNetwork");
    mediation.SetAdRevenuePlacement("home");
    AttributionSdk::Current().TrackAdRevenue(mediation);
    AdRevenueRecord network("admob_sdk");
    // 0.0015 has no exact float form, so the widened quotient differs from the double literal
    // 0.0015. The expected record repeats the same expression to match it exactly.
    network.SetRevenue(static_cast<double>(1500.0f / 1000000.0f), "EUR");
    AttributionSdk::Current().TrackAdRevenue(network);

    const std::vector<json> expected = {
        {{"type", "ad_revenue"},
         {"source", "applovin_max_sdk"},
         {"revenue", 0.0125},
         {"currency", "USD"},
         {"network", "SimulatedNetwork"},
         {"placement", "home"},
         {"frame", 1}},
        {{"type", "ad_revenue"},
         {"source", "admob_sdk"},
         {"revenue", static_cast<double>(1500.0f / 1000000.0f)},
         {"currency", "EUR"},
         {"frame", 1}},
    };
    EXPECT_EQ(ReadRecords(AttributionSdk::FileName), expected);
    EXPECT_EQ(AttributionSdk::Current().Records(), expected);
    ASSERT_EQ(AttributionSdk::Current().Tracked().size(), 2u);
    // In memory, too, a network that was never set must read as absent.
    EXPECT_FALSE(AttributionSdk::Current().Tracked()[1].Network());
}

} // namespace
