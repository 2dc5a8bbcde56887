/*
 * Creates HandleFireBase components and runs simulated time so that their set-up can advance:
 * dependency check, collection switch and sign-up property, remote config defaults, fetch and,
 * after a success, activation. The results are read from the log, from the remote config values
 * and from the SDK's records. Settings, reachability and the remote data file are prepared before
 * the component is made, because the set-up meets them as time runs. One parameterised suite
 * covers the ways a fetch can end, and the last test calls the event methods directly, without
 * running a frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/Reachability.h"
#include "engine/sdk/RemoteConfigService.h"
#include "services/analytics/HandleFireBase.h"
#include "tests/engine/sdk/SdkTest.h"
#include "tests/services/analytics/AnalyticsRecords.h"

using analyticstest::EventNames;
using analyticstest::Params;
using analyticstest::RecordTypes;
using engine::GameObject;
using engine::LogLevel;
using engine::sdk::AnalyticsDependencyStatus;
using engine::sdk::AnalyticsParameter;
using engine::sdk::AnalyticsSdk;
using engine::sdk::RemoteConfigService;
using engine::sdk::RemoteFetchOutcome;

namespace {

class HandleFireBaseTest : public sdktest::SdkTest {
protected:
    HandleFireBase& Make(const std::string& name = "Firebase") {
        return GameObject::Create(name).AddComponent<HandleFireBase>();
    }
    /// The index of the first info line equal to `text`, or -1.
    int LineIndex(const std::string& text) const {
        // Positions in the log let a test compare the order of two lines, and the -1 for an absent
        // line doubles as the check that something was not written.
        const auto& entries = log.Entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].level == LogLevel::Info && entries[i].text == text) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Reads the currently active value, so it returns the local default until a fetched value has
    // been activated over it.
    std::string Value(const std::string& key) { return RemoteConfigService::Current().GetValue(key).StringValue(); }
};

TEST_F(HandleFireBaseTest, TheFirstInstanceRegistersAndStaysAliveAndADuplicateDestroysItsObject) {
    HandleFireBase& first = Make("First");
    EXPECT_EQ(HandleFireBase::Instance.Get(), &first);
    EXPECT_EQ(first.GetGameObject().GetScene(), Eng().KeepAliveScene());
    // No frame has run yet, so this is the value the field starts with and not an answer from the
    // check.
    EXPECT_EQ(first.dependencyStatus, AnalyticsDependencyStatus::UnavailableOther);

    // Built by hand instead of through Make, because the test needs a Ref that can tell whether
    // the object still lives. The duplicate component takes its whole game object with it, so a
    // plain reference could not be used after the frame.
    GameObject& second = GameObject::Create("Second");
    engine::Ref<GameObject> secondRef(second);
    second.AddComponent<HandleFireBase>();
    Frames(1);
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(HandleFireBase::Instance.Get(), &first);
}

TEST_F(HandleFireBaseTest, AvailableDependenciesSwitchCollectionOnSetTheSignUpMethodAndRegisterTheTestDefaults) {
    HandleFireBase& handle = Make();
    Frames(1);
    EXPECT_EQ(LineIndex("Remote config ready!"), -1); // the check answers later, never inside the first frame
    Seconds(2);

    EXPECT_EQ(handle.dependencyStatus, AnalyticsDependencyStatus::Available);
    // An absent line has index -1 and would break the rising order, so asserting the first index
    // and comparing the rest proves that the three lines exist and come in this sequence.
    const int status = LineIndex(std::string(HandleFireBase::StatusLogPrefix) + "Available");
    const int ready = LineIndex("Remote config ready!");
    const int fetching = LineIndex("Fetching data...");
    ASSERT_GE(status, 0);
    EXPECT_LT(status, ready);
    EXPECT_LT(ready, fetching);

    EXPECT_EQ(AnalyticsSdk::Current().UserProperties().at("sign_up_method"), "Google");
    EXPECT_EQ(Value("config_test_string"), "default local string");
    EXPECT_EQ(RemoteConfigService::Current().GetValue("config_test_int").LongValue(), 1);
    EXPECT_EQ(RemoteConfigService::Current().GetValue("config_test_float").DoubleValue(), 1.0);
    EXPECT_EQ(Value("config_test_bool"), "false");

    // What the SDK would have sent, read back from its file.
    const auto records = ReadRecords(AnalyticsSdk::FileName);
    // Exactly two records also means that the set-up itself sends no analytics event. Collection
    // is switched on before the user property is set.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["type"], "collection");
    EXPECT_EQ(records[0]["enabled"], true);
    EXPECT_EQ(records[1]["type"], "user_property");
    EXPECT_EQ(records[1]["name"], "sign_up_method");
    EXPECT_EQ(records[1]["value"], "Google");
}

TEST_F(HandleFireBaseTest, UnavailableDependenciesEndTheSetUpAfterTheErrorLine) {
    // The setting 3 comes out as UnavailableMissing, which both the info line and the error line
    // must name.
    Settings().analytics.dependencyStatus = 3;
    // Remote data is at hand here, so a set-up that went on past the failed check would give
    // config_test_string a value, either the remote text or the local default.
    WriteDataFile(RemoteConfigService::FileName, R"({"config_test_string": "remote"})");
    HandleFireBase& handle = Make();
    Seconds(3);

    EXPECT_EQ(handle.dependencyStatus, AnalyticsDependencyStatus::UnavailableMissing);
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string(HandleFireBase::StatusLogPrefix) + "UnavailableMissing"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, std::string(HandleFireBase::DependencyErrorPrefix) + "UnavailableMissing"));
    EXPECT_EQ(LineIndex("Remote config ready!"), -1);
    EXPECT_EQ(LineIndex("Fetching data..."), -1);
    EXPECT_EQ(Value("config_test_string"), "");
    EXPECT_TRUE(RecordTypes().empty());
}

// One way for a fetch to end. The name also becomes the suffix of the generated test, so it must
// be unique and contain no spaces or dashes.
struct FetchCase {
    const char* name;
    RemoteFetchOutcome outcome;
    // Takes the network away independently of the outcome, so a configured Success can still end
    // as a failure.
    bool offline;
    /// The lines the completion check writes, in order.
    std::vector<std::string> lines;
    // Decides which text config_test_string must hold at the end: "remote" when true, "default
    // local string" when false.
    bool activated;
};

// GoogleTest finds this function by argument type and prints the case name in failure messages in
// place of a dump of the struct's bytes.
void PrintTo(const FetchCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter through WithParamInterface because the fixture already derives from a test
// class; TestWithParam would bring in a second Test base.
class HandleFireBaseFetch : public HandleFireBaseTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(HandleFireBaseFetch, LogsHowTheFetchEndedAndActivatesOnlyASuccess) {
    const FetchCase& c = GetParam();
    // The outcome and the throttle time have to be set before Make, since the fetch happens while
    // the seconds below run.
    Settings().remoteConfig.fetch = c.outcome;
    Settings().remoteConfig.throttleSeconds = 90;
    if (c.offline) {
        engine::sdk::Reachability::Current().Set(engine::sdk::NetworkReachability::NotReachable);
    }
    WriteDataFile(RemoteConfigService::FileName, R"({"config_test_string": "remote"})");
    Make();
    Seconds(3);

    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) {
        // Picks out the lines about the end of the fetch. "Fetch" also matches "Fetching data...",
        // which is written at the start and is therefore excluded, while "Remote data" leaves out
        // "Remote config ready!".
        for (const char* start : {"Fetch", "Remote data", "Latest Fetch"}) {
            if (e.text.starts_with(start) && e.text != "Fetching data...") {
                lines.push_back(e.text);
                break;
            }
        }
    }
    // Comparing whole lists fixes the order and also fails on an extra line, such as a success
    // message after a throttled fetch.
    EXPECT_EQ(lines, c.lines);
    EXPECT_GE(LineIndex("Fetching data..."), 0);
    EXPECT_EQ(Value("config_test_string"), c.activated ? "remote" : "default local string");
}

// Throttled shows the end of the waiting time: 10:30:00 plus 90 seconds is 10:31:30. Offline is
// configured with Success and still expects the same two lines as Failure, because the lack of a
// network decides. Cancelled has a pair of lines of its own.
INSTANTIATE_TEST_SUITE_P(Outcomes, HandleFireBaseFetch,
                         ::testing::Values(
                             // The clock stands at 2025-03-14 10:30:00 and the throttle lasts 90 seconds.
                             FetchCase{"Success",
                                       RemoteFetchOutcome::Success,
                                       false,
                                       {"Fetch completed successfully!",
                                        "Remote data loaded and ready (last fetch time 03/14/2025 10:30:00)."},
                                       true},
                             FetchCase{"Throttled",
                                       RemoteFetchOutcome::Throttled,
                                       false,
                                       {"Fetch encountered an error.", "Fetch throttled until 03/14/2025 10:31:30"},
                                       false},
                             FetchCase{"Failure",
                                       RemoteFetchOutcome::Failure,
                                       false,
                                       {"Fetch encountered an error.", "Fetch failed for unknown reason"},
                                       false},
                             FetchCase{"Offline",
                                       RemoteFetchOutcome::Success,
                                       true,
                                       {"Fetch encountered an error.", "Fetch failed for unknown reason"},
                                       false},
                             FetchCase{"Cancelled",
                                       RemoteFetchOutcome::Cancelled,
                                       false,
                                       {"Fetch canceled.", "Latest Fetch call still pending."},
                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandleFireBaseTest, EventsOfTheInterstitialsAndTheUncalledEntryPointsSendTheirParameters) {
    HandleFireBase& handle = Make();
    // The events are sent right after creation with no frame run, so these methods do not wait for
    // the set-up to finish.
    handle.LogEventWithString("Interstitial_Admob_Impression");
    // 0.25 is exact in binary, so widening the float to a double still compares equal to the
    // literal 0.25 below. A value such as 0.1f would not.
    handle.LogEventWithFloat("Speed", "ratio", 0.25f);
    handle.LogLevelStart(4);
    // The end of a level is sent under the name "level_up", not as a counterpart of "level_start".
    handle.LogLevelEnd(5);
    handle.LogEndEvent("7", "win", "s", "t", "p", "sl", "pa", "u", "pl", "st");
    // Neither this call nor the next sends an event: seven calls are made and five names are
    // expected.
    handle.LogEventParameter("ignored");
    handle.LogCurrentScreen("Home");

    const auto& events = AnalyticsSdk::Current().Events();
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"Interstitial_Admob_Impression", "Speed", "level_start",
                                                      "level_up", "level_completed"}));
    EXPECT_TRUE(events[0].parameters.empty());
    EXPECT_EQ(events[1].parameters, (Params{AnalyticsParameter("ratio", 0.25)}));
    EXPECT_EQ(events[2].parameters, (Params{AnalyticsParameter("level", int64_t{4})}));
    EXPECT_EQ(events[3].parameters, (Params{AnalyticsParameter("level", int64_t{5})}));
    // The level comes first among the arguments but second among the parameters, after the status,
    // and it is sent as text here, whereas the start and end events send an integer.
    EXPECT_EQ(events[4].parameters,
              (Params{AnalyticsParameter("status", "win"), AnalyticsParameter("level", "7"),
                      AnalyticsParameter("booster_speed", "s"), AnalyticsParameter("booster_time", "t"),
                      AnalyticsParameter("booster_power", "p"), AnalyticsParameter("booster_slow", "sl"),
                      AnalyticsParameter("booster_perfect_anim", "pa"), AnalyticsParameter("booster_unhidden", "u"),
                      AnalyticsParameter("booster_players", "pl"), AnalyticsParameter("booster_steady", "st")}));
}

} // namespace
