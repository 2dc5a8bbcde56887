#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/sdk/Reachability.h"
#include "engine/sdk/RemoteConfigService.h"
#include "tests/engine/sdk/SdkTest.h"

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;
using engine::sdk::FetchFailureReason;
using engine::sdk::LastFetchStatus;
using engine::sdk::NetworkReachability;
using engine::sdk::Reachability;
using engine::sdk::RemoteConfigService;
using engine::sdk::RemoteConfigValue;
using engine::sdk::RemoteFetchOutcome;
using engine::sdk::RemoteValueSource;
using engine::sdk::SdkTask;

namespace {

class RemoteConfigServiceTest : public sdktest::SdkTest {
protected:
    RemoteConfigService& Service() { return RemoteConfigService::Current(); }
    /// Fetches with the given cache age and waits for the task.
    SdkTask FetchAndWait(TimeSpan cacheAge = TimeSpan::Zero()) {
        std::optional<SdkTask> task;
        Service().Fetch(cacheAge, [&](const SdkTask& t) { task = t; });
        EXPECT_FALSE(task);
        EXPECT_EQ(Service().Info().lastFetchStatus, LastFetchStatus::Pending);
        Seconds(Settings().remoteConfig.latency);
        EXPECT_TRUE(task);
        return task.value_or(SdkTask(SdkTask::Status::Canceled, "no answer"));
    }
    bool ActivateAndWait() {
        std::optional<bool> activated;
        Service().Activate([&](bool a) { activated = a; });
        Seconds(Settings().remoteConfig.latency);
        return activated.value_or(false);
    }
    void Server(const std::string& json) { WriteDataFile(RemoteConfigService::FileName, json); }
};

struct BadServerCase {
    const char* name;
    std::string text;
    const char* logged;
};

void PrintTo(const BadServerCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteConfigBadServer : public RemoteConfigServiceTest, public ::testing::WithParamInterface<BadServerCase> {};

TEST_P(RemoteConfigBadServer, FailsTheFetchWithOneErrorThatSaysWhereAndKeepsNoValue) {
    Server(GetParam().text);
    SdkTask task = FetchAndWait();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(Service().Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, GetParam().logged)) << GetParam().name;
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, RemoteConfigService::FileName));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RemoteConfigBadServer,
    ::testing::Values(
        // A value nested far deeper than any stack walk of it could survive.
        BadServerCase{"DeeplyNested", R"({"inter_delay": )" + std::string(200000, '[') + std::string(200000, ']') + "}",
                      "nesting deeper than 64 at line 1, column 80"},
        BadServerCase{"NumberOverflow", "{\n  \"inter_delay\": 1e999\n}", "line 2, column"},
        BadServerCase{"Malformed", R"({"inter_delay": })", "parse error at line 1"},
        BadServerCase{"NotAnObject", "[1, 2]", "is not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigServiceTest, AThrottleBeyondTheCalendarLastsToItsEndInsteadOfFailing) {
    Settings().remoteConfig.fetch = RemoteFetchOutcome::Throttled;
    Settings().remoteConfig.throttleSeconds = 1e308;
    SdkTask task = FetchAndWait();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(Service().Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(Service().Info().throttledEndTime, DateTime::MaxValue());
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(RemoteConfigServiceTest, DefaultsArriveAsynchronouslyAndReadInEveryType) {
    bool done = false;
    Service().SetDefaults({{"config_test_string", "default local string"},
                           {"config_test_int", 1},
                           {"config_test_float", 1.0},
                           {"config_test_bool", false},
                           {"inter_delay", 30}},
                          [&] { done = true; });
    EXPECT_EQ(Service().GetValue("inter_delay").Source(), RemoteValueSource::Static);
    Seconds(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(Service().GetValue("config_test_string").StringValue(), "default local string");
    EXPECT_EQ(Service().GetValue("config_test_int").LongValue(), 1);
    EXPECT_EQ(Service().GetValue("config_test_float").DoubleValue(), 1.0);
    EXPECT_EQ(Service().GetValue("config_test_float").StringValue(), "1");
    EXPECT_FALSE(Service().GetValue("config_test_bool").BooleanValue());
    EXPECT_EQ(Service().GetValue("inter_delay").DoubleValue(), 30.0);
    EXPECT_EQ(Service().GetValue("inter_delay").Source(), RemoteValueSource::Default);
    EXPECT_EQ(Service().GetValue("InterSplash").StringValue(), ""); // no default: the empty static value

    // A second holder's defaults join the first one's.
    Service().SetDefaults({{"RewardChapter3", true}});
    Seconds(0.5);
    EXPECT_TRUE(Service().GetValue("RewardChapter3").BooleanValue());
    EXPECT_EQ(Service().GetValue("inter_delay").DoubleValue(), 30.0);
}

TEST_F(RemoteConfigServiceTest, ASuccessfulFetchIsActiveOnlyAfterActivation) {
    Service().SetDefaults({{"inter_delay", 30}});
    Server(R"({"inter_delay": 45.7, "RewardChapter3": false, "InterSplash": "2", "nested": {"a": 1}, "gone": null})");
    Clock::Advance(TimeSpan(0, 5, 0));
    SdkTask task = FetchAndWait();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_FALSE(task.IsCanceled());
    EXPECT_EQ(Service().Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(Service().Info().lastFetchFailureReason, FetchFailureReason::Invalid);
    EXPECT_EQ(Service().Info().fetchTime, kStart + TimeSpan(0, 5, 0));
    EXPECT_EQ(Service().GetValue("inter_delay").DoubleValue(), 30.0); // not active yet

    EXPECT_TRUE(ActivateAndWait());
    EXPECT_EQ(Service().GetValue("inter_delay").DoubleValue(), 45.7);
    EXPECT_EQ(Service().GetValue("inter_delay").Source(), RemoteValueSource::Remote);
    EXPECT_EQ(Service().GetValue("RewardChapter3").StringValue(), "false");
    EXPECT_EQ(Service().GetValue("InterSplash").LongValue(), 2);
    EXPECT_EQ(Service().GetValue("nested").StringValue(), R"({"a":1})");
    EXPECT_EQ(Service().GetValue("gone").Source(), RemoteValueSource::Static);
    EXPECT_FALSE(ActivateAndWait()); // nothing new
}

TEST_F(RemoteConfigServiceTest, AThrottledFetchFaultsAndRefusesFetchesUntilTheThrottleEnds) {
    Settings().remoteConfig.fetch = RemoteFetchOutcome::Throttled;
    Settings().remoteConfig.throttleSeconds = 600;
    Server(R"({"inter_delay": 45})");
    SdkTask task = FetchAndWait();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(Service().Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(Service().Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(Service().Info().throttledEndTime, kStart + TimeSpan(0, 10, 0));
    EXPECT_FALSE(ActivateAndWait());

    Settings().remoteConfig.fetch = RemoteFetchOutcome::Success; // the server would answer now
    Clock::Advance(TimeSpan(0, 9, 59));
    EXPECT_TRUE(FetchAndWait().IsFaulted());
    EXPECT_EQ(Service().Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(Service().Info().throttledEndTime, kStart + TimeSpan(0, 10, 0)); // honoured, not extended

    Clock::Advance(TimeSpan(0, 0, 1));
    EXPECT_TRUE(FetchAndWait().IsCompletedSuccessfully());
    EXPECT_TRUE(ActivateAndWait());
    EXPECT_EQ(Service().GetValue("inter_delay").LongValue(), 45);
}

class FailedFetch : public RemoteConfigServiceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailedFetch, FaultsWithTheErrorReasonAndKeepsTheDefaults) {
    const std::string how = GetParam();
    if (how == "server error") {
        Settings().remoteConfig.fetch = RemoteFetchOutcome::Failure;
        Server(R"({"inter_delay": 45})");
    } else if (how == "offline") {
        Reachability::Current().Set(NetworkReachability::NotReachable);
        Server(R"({"inter_delay": 45})");
    } else {
        Server(R"({"inter_delay": )");
    }
    Service().SetDefaults({{"inter_delay", 30}});
    SdkTask task = FetchAndWait();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(Service().Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(Service().Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(Service().Info().fetchTime, DateTime::UnixEpoch());
    EXPECT_FALSE(ActivateAndWait());
    EXPECT_EQ(Service().GetValue("inter_delay").DoubleValue(), 30.0);
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedFetch, ::testing::Values("server error", "offline", "unreadable server file"));

TEST_F(RemoteConfigServiceTest, ACancelledFetchLeavesTheStatusPending) {
    Settings().remoteConfig.fetch = RemoteFetchOutcome::Cancelled;
    SdkTask task = FetchAndWait();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(Service().Info().lastFetchStatus, LastFetchStatus::Pending);
}

TEST_F(RemoteConfigServiceTest, AFetchWithinTheCacheAgeIsAnsweredFromTheCache) {
    Server(R"({"k": "one"})");
    FetchAndWait();
    ActivateAndWait();
    Server(R"({"k": "two"})");
    Clock::Advance(TimeSpan(0, 30, 0));
    EXPECT_TRUE(FetchAndWait(TimeSpan(1, 0, 0)).IsCompletedSuccessfully());
    EXPECT_FALSE(ActivateAndWait());
    EXPECT_EQ(Service().GetValue("k").StringValue(), "one");
    FetchAndWait(TimeSpan::Zero());
    ActivateAndWait();
    EXPECT_EQ(Service().GetValue("k").StringValue(), "two");
}

TEST_F(RemoteConfigServiceTest, TheServerFileCanBeNamedInTheSettings) {
    WriteDataFile("server.json", R"({"k": 5})");
    Settings().remoteConfig.file = "server.json";
    EXPECT_EQ(Service().ServerPath(), DataFile("server.json"));
    FetchAndWait();
    ActivateAndWait();
    EXPECT_EQ(Service().GetValue("k").LongValue(), 5);
}

struct ConversionCase {
    const char* text;
    double asDouble;
    int64_t asLong;
    bool asBool;
};
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ValueConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversion, ReadsTheStoredTextInEachType) {
    const auto& c = GetParam();
    RemoteConfigValue v(c.text, RemoteValueSource::Remote);
    EXPECT_EQ(v.StringValue(), c.text);
    EXPECT_EQ(v.DoubleValue(), c.asDouble);
    EXPECT_EQ(v.LongValue(), c.asLong);
    EXPECT_EQ(v.BooleanValue(), c.asBool);
}

INSTANTIATE_TEST_SUITE_P(Texts, ValueConversion,
                         ::testing::Values(ConversionCase{"12", 12, 12, false}, ConversionCase{"1", 1, 1, true},
                                           ConversionCase{"45.7", 45.7, 0, false}, ConversionCase{"true", 0, 0, true},
                                           ConversionCase{"TRUE", 0, 0, true}, ConversionCase{"yes", 0, 0, true},
                                           ConversionCase{"false", 0, 0, false}, ConversionCase{"", 0, 0, false},
                                           ConversionCase{" -3 ", -3, -3, false},
                                           ConversionCase{"99999999999999999999", 1e20, 0, false},
                                           ConversionCase{"1e3", 1000, 0, false}, ConversionCase{"abc", 0, 0, false}));

} // namespace
