/*
 * Follows the remote config holder through dependency check, defaults, fetch and activation, and
 * checks when InterDelay and RewardChapter3 change and to what. Server() writes the remote data
 * and has to come before time runs, Make() creates the holder, and kChain tells how many simulated
 * seconds the chain takes. The parameterised suites cover remote values that the holder refuses
 * and fetches that fail, both of which end with the defaults 30 and true. The closing tests cover
 * a failed dependency check and a second holder.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/Reachability.h"
#include "engine/sdk/RemoteConfigService.h"
#include "services/analytics/RemoteConfig.h"
#include "tests/engine/sdk/SdkTest.h"

using engine::GameObject;
using engine::LogLevel;
using engine::sdk::AnalyticsSdk;
using engine::sdk::RemoteConfigService;
using engine::sdk::RemoteFetchOutcome;
using Holder = Sorvane::Scripts::AdsLib::RemoteConfig;

namespace {

class RemoteConfigHolderTest : public sdktest::SdkTest {
protected:
    Holder& Make(const std::string& name = "RemoteConfig") { return GameObject::Create(name).AddComponent<Holder>(); }
    void Server(const std::string& json) { WriteDataFile(RemoteConfigService::FileName, json); }
    // Dependency check 0.1 s, then defaults, fetch and activation 0.5 s each.
    static constexpr double kChain = 1.6;
};

TEST_F(RemoteConfigHolderTest, CopiesTheRemoteValuesOnlyOnceDefaultsFetchAndActivationHaveAnswered) {
    // Both values differ from the defaults 30 and true, so the copy shows in either field.
    Server(R"({"inter_delay": 45.7, "RewardChapter3": false})");
    Holder& holder = Make();
    // At 1.4 s the check, the defaults and the fetch have answered (0.1 + 0.5 + 0.5 = 1.1 s), but
    // activation is due at 1.6 s. The fields must still hold their start values, and the further
    // 0.4 s carries the clock past that point.
    Seconds(kChain - 0.2);
    EXPECT_EQ(holder.InterDelay, 30.0);
    EXPECT_TRUE(holder.RewardChapter3);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Remote Config data activated!"));

    Seconds(0.4);
    EXPECT_EQ(holder.InterDelay, 45.7);
    EXPECT_FALSE(holder.RewardChapter3);
    const auto& entries = log.Entries();
    std::vector<std::string> lines;
    for (const auto& e : entries) {
        if (e.level == LogLevel::Info) {
            lines.push_back(e.text);
        }
    }
    // The full list of info lines is compared, so order counts and so does the format: the number
    // keeps its fraction and the boolean is written with a capital letter.
    EXPECT_EQ(lines, (std::vector<std::string>{Holder::ReadyLogLine, "Remote Config data activated!",
                                               "inter_delay: 45.7", "RewardChapter3: False"}));
    EXPECT_EQ(AnalyticsSdk::Current().UserProperties().at("sign_up_method"), "Google");
    ASSERT_FALSE(AnalyticsSdk::Current().Records().empty());
    EXPECT_EQ(AnalyticsSdk::Current().Records()[0]["type"], "collection");
}

// A remote JSON text with the field values and the number of warnings it must lead to.
struct OutsideValueCase {
    const char* name;
    const char* server;
    double interDelay;
    bool rewardChapter3;
    // One for each key whose remote value is refused. A key that the server does not send costs
    // none, so the Negative case expects 1 and the Text case 2.
    int warnings;
};

void PrintTo(const OutsideValueCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteConfigHolderOutsideValues : public RemoteConfigHolderTest,
                                        public ::testing::WithParamInterface<OutsideValueCase> {};

TEST_P(RemoteConfigHolderOutsideValues, AValueOfTheWrongKindOrOutOfRangeKeepsTheDefaultWithOneWarningPerKey) {
    const auto& c = GetParam();
    Server(c.server);
    Holder& holder = Make();
    Seconds(kChain + 0.2);
    EXPECT_EQ(holder.InterDelay, c.interDelay);
    EXPECT_EQ(holder.RewardChapter3, c.rewardChapter3);
    // Counts the warnings of the whole log, so a warning from any other source would fail the case
    // as well.
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<size_t>(c.warnings));
}

// A refused value leaves its default and does not affect the other key: in the Object case
// inter_delay stays 30 with a warning while RewardChapter3 takes 0 as false without one. Text is
// accepted when it can be read as the wanted type, as "12.5" and "off" show.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteConfigHolderOutsideValues,
    ::testing::Values(OutsideValueCase{"Text", R"({"inter_delay": "abc", "RewardChapter3": "maybe"})", 30, true, 2},
                      OutsideValueCase{"Negative", R"({"inter_delay": -5})", 30, true, 1},
                      OutsideValueCase{"Huge", R"({"inter_delay": 1e308})", 30, true, 1},
                      OutsideValueCase{"Object", R"({"inter_delay": {"a": 1}, "RewardChapter3": 0})", 30, false, 1},
                      OutsideValueCase{"TextNumbers", R"({"inter_delay": "12.5", "RewardChapter3": "off"})", 12.5,
                                       false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailedFetchCase {
    const char* name;
    RemoteFetchOutcome outcome;
    bool offline;
};

void PrintTo(const FailedFetchCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteConfigHolderFailedFetch : public RemoteConfigHolderTest,
                                      public ::testing::WithParamInterface<FailedFetchCase> {};

// Activation here does not depend on how the fetch ended, unlike in HandleFireBase, which
// activates a success only.
TEST_P(RemoteConfigHolderFailedFetch, StillActivatesAndReadsTheDefaults) {
    Settings().remoteConfig.fetch = GetParam().outcome;
    if (GetParam().offline) {
        engine::sdk::Reachability::Current().Set(engine::sdk::NetworkReachability::NotReachable);
    }
    // Neither 12 nor false may reach the holder, since the fetch that would deliver them does not
    // succeed.
    Server(R"({"inter_delay": 12, "RewardChapter3": false})");
    Holder& holder = Make();
    holder.InterDelay = 1; // so that the read of the default shows
    holder.RewardChapter3 = false;
    Seconds(kChain + 0.2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Remote Config data activated!"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "inter_delay: 30"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RewardChapter3: True"));
    EXPECT_EQ(holder.InterDelay, 30.0);
    EXPECT_TRUE(holder.RewardChapter3);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RemoteConfigHolderFailedFetch,
                         ::testing::Values(FailedFetchCase{"OfflineFirstStart", RemoteFetchOutcome::Success, true},
                                           FailedFetchCase{"Throttled", RemoteFetchOutcome::Throttled, false},
                                           FailedFetchCase{"Cancelled", RemoteFetchOutcome::Cancelled, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigHolderTest, UnavailableDependenciesLeaveTheStartValuesAndRegisterNothing) {
    Settings().analytics.dependencyStatus = 7;
    Server(R"({"inter_delay": 45.7})");
    Holder& holder = Make();
    // Twice the length of the chain, so a late start of the later steps would show up too.
    Seconds(kChain * 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(Holder::DependencyErrorPrefix) + "UnavailableOther"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, Holder::ReadyLogLine));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Remote Config data activated!"));
    EXPECT_EQ(holder.InterDelay, 30.0);
    EXPECT_TRUE(holder.RewardChapter3);
    // Static is the source of a key that has neither a fetched value nor a registered default, so
    // the chain stopped before its defaults step.
    EXPECT_EQ(RemoteConfigService::Current().GetValue("inter_delay").Source(), engine::sdk::RemoteValueSource::Static);
    EXPECT_TRUE(AnalyticsSdk::Current().Records().empty());
}

TEST_F(RemoteConfigHolderTest, ASecondHolderRemovesOnlyItsOwnComponent) {
    Holder& first = Make("First");
    EXPECT_EQ(Holder::Instance.Get(), &first);
    EXPECT_EQ(first.GetGameObject().GetScene(), Eng().KeepAliveScene());

    GameObject& later = GameObject::Create("Later");
    engine::Ref<GameObject> laterRef(later);
    later.AddComponent<Holder>();
    Frames(1);
    // The game object survives and loses just the surplus component, whereas a duplicate
    // HandleFireBase destroys its object. Other components on the object are therefore not taken
    // down with it.
    EXPECT_TRUE(laterRef.IsAlive());
    EXPECT_EQ(later.GetComponent<Holder>(), nullptr);
    EXPECT_NE(later.GetScene(), Eng().KeepAliveScene());
    EXPECT_EQ(Holder::Instance.Get(), &first);

    // Only the registered holder runs the chain.
    Seconds(kChain + 0.2);
    size_t activated = 0;
    // Both holders would write this line if both ran the chain, so a count of 2 would mean that
    // the removed one had started it as well.
    for (const auto& e : log.Entries()) {
        activated += e.text == "Remote Config data activated!" ? 1 : 0;
    }
    EXPECT_EQ(activated, 1u);
}

} // namespace
