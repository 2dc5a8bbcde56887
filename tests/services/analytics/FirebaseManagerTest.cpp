/*
 * Calls the static entry points of FirebaseManager and compares what the analytics SDK recorded
 * with the exact event names and parameters expected. EventNames() yields the recorded names in
 * order, while Events() gives access to the parameters of one event by index, so the names are
 * asserted first and the indexes used afterwards. Log lines are checked where an entry point also
 * writes one. Score, Details and Rank are static state that CompleteLevelEvent reads at the time
 * of the call, so they have to be assigned before it.
 */
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdk/AnalyticsSdk.h"
#include "services/analytics/FirebaseManager.h"
#include "tests/services/analytics/AnalyticsRecords.h"
#include "tests/support/Fixture.h"

using analyticstest::EventNames;
using analyticstest::Params;
using Dev::Scripts::AdsLib::FirebaseManager;
using engine::LogLevel;
using engine::sdk::AnalyticsParameter;
using engine::sdk::AnalyticsSdk;

namespace {

class FirebaseManagerTest : public testsupport::EngineTest {
protected:
    const std::deque<AnalyticsSdk::Event>& Events() { return AnalyticsSdk::Current().Events(); }
};

TEST_F(FirebaseManagerTest, FireBaseLogEventSendsTheBareEventAndLogsItsNameBehindThePrefix) {
    FirebaseManager::FireBaseLogEvent("Story_Mode");
    // This is an ASSERT because the next line indexes Events()[0], which must not be reached when
    // no event was recorded.
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"Story_Mode"}));
    EXPECT_TRUE(Events()[0].parameters.empty());
    ASSERT_FALSE(log.Entries().empty());
    const std::string& line = log.Entries().back().text;
    EXPECT_EQ(log.Entries().back().level, LogLevel::Info);
    EXPECT_EQ(line, std::string(FirebaseManager::LogPrefix) + "Story_Mode");
    EXPECT_TRUE(line.ends_with("Story_Mode"));
}

TEST_F(FirebaseManagerTest, LevelEventSendsOneIntegerLevel) {
    FirebaseManager::LevelEvent("Play_story_mode", 3);
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"Play_story_mode"}));
    // The expected value is spelled int64_t so that it names the integer form of the parameter,
    // not the floating-point form used for revenue.
    EXPECT_EQ(Events()[0].parameters, (Params{AnalyticsParameter("level", int64_t{3})}));
}

TEST_F(FirebaseManagerTest, EntryPointsWithoutCallersSendTheirEventsExactly) {
    FirebaseManager::FireBaseLogEvent("Shop", {{"tab", "dress"}, {"from", "home"}});
    FirebaseManager::FireBaseLogEventOneParam("Watch", "count", 4);
    FirebaseManager::BuyItemEvent("Dress_3");
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"Shop", "Watch", "Buy_item"}));
    EXPECT_EQ(Events()[0].parameters, (Params{AnalyticsParameter("tab", "dress"), AnalyticsParameter("from", "home")}));
    EXPECT_EQ(Events()[1].parameters, (Params{AnalyticsParameter("count", int64_t{4})}));
    EXPECT_EQ(Events()[2].parameters, (Params{AnalyticsParameter("name", "Dress_3")}));
}

TEST_F(FirebaseManagerTest, CompleteLevelEventSendsTheLevelScoreDetailsAndRankThenTheMode) {
    FirebaseManager::CompleteLevelEvent(2); // statics untouched: nine empty details
    FirebaseManager::Score = 41;
    FirebaseManager::Details = {"a", "b", "", "d", "e", "f", "g", "h", "i"};
    FirebaseManager::Rank = "S";
    FirebaseManager::CompleteLevelEvent(5);

    ASSERT_EQ(EventNames(),
              (std::vector<std::string>{"Completed_level", "Completed_mode", "Completed_level", "Completed_mode"}));
    // Nine empty details joined by a dash leave just the eight separators, and an unset score is
    // sent as 0 rather than left out.
    EXPECT_EQ(Events()[0].parameters,
              (Params{AnalyticsParameter("level", int64_t{2}), AnalyticsParameter("score", int64_t{0}),
                      AnalyticsParameter("detail", "--------"), AnalyticsParameter("rank", "")}));
    // The third detail is empty, so two dashes follow b. The join keeps empty entries, which lets
    // each detail keep its position in the text.
    EXPECT_EQ(Events()[2].parameters,
              (Params{AnalyticsParameter("level", int64_t{5}), AnalyticsParameter("score", int64_t{41}),
                      AnalyticsParameter("detail", "a-b--d-e-f-g-h-i"), AnalyticsParameter("rank", "S")}));
    // The second event of a call repeats the level, here 5, and carries neither score, details nor
    // rank.
    EXPECT_EQ(Events()[3].parameters,
              (Params{AnalyticsParameter("minigame", int64_t{1}), AnalyticsParameter("level", int64_t{5})}));
}

TEST_F(FirebaseManagerTest, FirebaseTrackRevenueSendsTheImpressionWithItsOwnPlatformSpellingThenLogs) {
    // The unit, format, network and revenue each end up in a parameter, but the fourth field,
    // "home", is not sent. The platform and the currency do not come from this record.
    engine::sdk::MediationAdInfo ad{"unit-7", "REWARDED", "NetA", "home", 0.02};
    FirebaseManager::FirebaseTrackRevenue(ad);
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"ad_impression"}));
    EXPECT_EQ(Events()[0].parameters,
              (Params{AnalyticsParameter("ad_platform", "AppLovin"), AnalyticsParameter("ad_source", "NetA"),
                      AnalyticsParameter("ad_unit_name", "unit-7"), AnalyticsParameter("ad_format", "REWARDED"),
                      AnalyticsParameter("value", 0.02), AnalyticsParameter("currency", "USD")}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, FirebaseManager::RevenueLogLine));
}

TEST_F(FirebaseManagerTest, EngineCustomEventGoesToTheEngineServiceWithOrWithoutValues) {
    FirebaseManager::EngineCustomEvent("opened");
    FirebaseManager::EngineCustomEvent("closed", {AnalyticsParameter("after", int64_t{12})});
    // Engine events are looked up in the SDK's general records, where the parameters sit under
    // "values", keyed by name.
    const auto& records = AnalyticsSdk::Current().Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].value("type", ""), "custom_event");
    EXPECT_EQ(records[0].value("name", ""), "opened");
    EXPECT_EQ(records[1].value("name", ""), "closed");
    EXPECT_EQ(records[1]["values"]["after"], 12);
    EXPECT_TRUE(EventNames().empty()); // not an analytics event
}

} // namespace
