#include <string>

#include <gtest/gtest.h>

#include "engine/sdk/SdkConfig.h"
#include "tests/engine/sdk/SdkTest.h"

using engine::LogLevel;
using engine::sdk::ConsentStatus;
using engine::sdk::NetworkReachability;
using engine::sdk::PermissionState;
using engine::sdk::RemoteFetchOutcome;
using engine::sdk::SdkConfig;
using engine::sdk::SdkSettings;

namespace {

class SdkConfigTest : public sdktest::SdkTest {
protected:
    SdkConfig& Config() { return SdkConfig::Current(); }
    /// Writes sdk.json and reads it again.
    void Load(const std::string& text) {
        WriteDataFile(SdkConfig::FileName, text);
        Config().Reload();
    }
};

TEST_F(SdkConfigTest, WithoutAFileTheDefaultsApplyAndNothingIsLogged) {
    const SdkSettings& s = Config().Settings();
    EXPECT_EQ(Config().SettingsPath(), DataFile("sdk.json"));
    EXPECT_EQ(s.mediation.interstitial.fillRate, 1.0);
    EXPECT_EQ(s.mediation.interstitial.loadErrorCode, 204);
    EXPECT_EQ(s.mediation.rewarded.revenue, 0.02);
    EXPECT_EQ(s.mediation.banner.revenue, 0.0005);
    EXPECT_EQ(s.secondNetwork.interstitial.currency, "USD");
    EXPECT_EQ(s.consent.status, ConsentStatus::NotRequired);
    EXPECT_EQ(s.remoteConfig.fetch, RemoteFetchOutcome::Success);
    EXPECT_EQ(s.permissions.state, PermissionState::NotAsked);
    EXPECT_EQ(s.reachability, NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(SdkConfigTest, FileValuesReplaceTheDefaultsTheyNameAndLeaveTheRest) {
    Load(R"({
        "mediation": {"screenDensity": 2.5, "networkName": "Net",
                      "interstitial": {"fillRate": 0.25, "loadErrorCode": -1009, "neverClose": true},
                      "rewarded": {"closeWithoutReward": true, "rewardAmount": 5}},
        "secondNetwork": {"interstitial": {"paidMicros": 5000000000, "currency": "EUR"}},
        "consent": {"status": "required", "formAvailable": true, "formResult": 1},
        "remoteConfig": {"fetch": "throttled", "throttleSeconds": 60, "file": "server.json"},
        "permissions": {"state": "denied", "answerGranted": false},
        "reachability": "carrier",
        "intents": {"throwOnStart": true}
    })");
    const SdkSettings& s = Config().Settings();
    EXPECT_EQ(s.mediation.screenDensity, 2.5);
    EXPECT_EQ(s.mediation.networkName, "Net");
    EXPECT_EQ(s.mediation.interstitial.fillRate, 0.25);
    EXPECT_EQ(s.mediation.interstitial.loadErrorCode, -1009);
    EXPECT_TRUE(s.mediation.interstitial.neverClose);
    EXPECT_EQ(s.mediation.interstitial.loadLatency, 0.5); // untouched sibling
    EXPECT_TRUE(s.mediation.rewarded.closeWithoutReward);
    EXPECT_EQ(s.mediation.rewarded.rewardAmount, 5);
    EXPECT_EQ(s.mediation.appOpen.revenue, 0.005); // untouched format
    EXPECT_EQ(s.secondNetwork.interstitial.paidMicros, 5'000'000'000);
    EXPECT_EQ(s.secondNetwork.interstitial.currency, "EUR");
    EXPECT_EQ(s.consent.status, ConsentStatus::Required);
    EXPECT_TRUE(s.consent.formAvailable);
    EXPECT_EQ(s.consent.formResult, ConsentStatus::NotRequired); // by number
    EXPECT_EQ(s.remoteConfig.fetch, RemoteFetchOutcome::Throttled);
    EXPECT_EQ(s.remoteConfig.throttleSeconds, 60);
    EXPECT_EQ(s.remoteConfig.file, "server.json");
    EXPECT_EQ(s.permissions.state, PermissionState::Denied);
    EXPECT_FALSE(s.permissions.answerGranted);
    EXPECT_EQ(s.reachability, NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(s.intents.throwOnStart);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

class MalformedSettings : public SdkConfigTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MalformedSettings, AreLoggedAsAnErrorAndGiveTheDefaults) {
    Config().Settings().mediation.interstitial.fillRate = 0; // a programmatic change the reload must undo
    Load(GetParam());
    EXPECT_EQ(Config().Settings().mediation.interstitial.fillRate, 1.0);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "sdk.json"));
}

struct PlacedErrorCase {
    const char* text;
    const char* logged;
};

class MalformedSettingsPlace : public SdkConfigTest, public ::testing::WithParamInterface<PlacedErrorCase> {};

TEST_P(MalformedSettingsPlace, SayWhereTheFileIsMalformed) {
    Config();
    Load(GetParam().text);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, GetParam().logged)) << GetParam().text;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedSettingsPlace,
    ::testing::Values(PlacedErrorCase{"{\n  \"mediation\": {\n    \"initLatency\": 0.2,,\n", "line 3, column 24"},
                      PlacedErrorCase{"{\"remoteConfig\": {\"throttleSeconds\": 1e999}}", "line 1, column"},
                      PlacedErrorCase{
                          "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                          "nesting deeper than 64 at line 1, column 65"},
                      PlacedErrorCase{"[1, 2]", "is not a JSON object"}));

TEST_F(SdkConfigTest, NumbersOutOfRangeAreWarnedAboutAndKeepTheirDefaults) {
    Config(); // started before the file exists, so only the reload below reads it
    Load(R"({"remoteConfig": {"throttleSeconds": 1e308, "latency": 1e20},
             "mediation": {"screenDensity": 1e9, "rewarded": {"revenue": 1e300, "rewardAmount": 18446744073709551615}},
             "secondNetwork": {"interstitial": {"paidMicros": 9223372036854775808}}})");
    const auto& s = Config().Settings();
    EXPECT_EQ(s.remoteConfig.throttleSeconds, 3600);
    EXPECT_EQ(s.remoteConfig.latency, 0.5);
    EXPECT_EQ(s.mediation.screenDensity, 3.0);
    EXPECT_EQ(s.mediation.rewarded.revenue, 0.02);
    EXPECT_EQ(s.mediation.rewarded.rewardAmount, 1);
    EXPECT_EQ(s.secondNetwork.interstitial.paidMicros, 2500);
    for (const char* part : {"remoteConfig.throttleSeconds must be at most", "remoteConfig.latency must be at most",
                             "mediation.screenDensity must be at most", "mediation.rewarded.revenue must be at most",
                             "mediation.rewarded.rewardAmount must be a whole number",
                             "secondNetwork.interstitial.paidMicros must be a whole number"}) {
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, part)) << part;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
}

INSTANTIATE_TEST_SUITE_P(Texts, MalformedSettings,
                         ::testing::Values("", "{", "{\"mediation\": {\"interstitial\": {\"fillRate\": 0}", "[1, 2]",
                                           "null", "\"fillRate\"", "{\"a\": 1} trailing"));

TEST_F(SdkConfigTest, WrongTypesAndUnknownKeysAreWarnedAboutAndIgnored) {
    Load(R"({"mediation": {"interstitial": {"fillRate": "half", "fillrate": 0, "loadErrorCode": 1.5},
                           "banner": 3},
             "consent": {"status": "maybe"},
             "rewardedAds": {},
             "analytics": {"dependencyStatus": 99999999999}})");
    const SdkSettings& s = Config().Settings();
    EXPECT_EQ(s.mediation.interstitial.fillRate, 1.0);
    EXPECT_EQ(s.mediation.interstitial.loadErrorCode, 204);
    EXPECT_EQ(s.consent.status, ConsentStatus::NotRequired);
    EXPECT_EQ(s.analytics.dependencyStatus, 0);
    for (const char* part :
         {"mediation.interstitial.fillRate must be a number", "mediation.interstitial.fillrate is not a known key",
          "mediation.interstitial.loadErrorCode must be a whole number", "mediation.banner must be an object",
          "consent.status must be one of", "rewardedAds is not a known key",
          "analytics.dependencyStatus must be a whole number"}) {
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, part)) << part;
    }
}

TEST_F(SdkConfigTest, RatesAreClampedToZeroToOneAndLatenciesCannotGoNegative) {
    Load(R"({"mediation": {"interstitial": {"fillRate": 7, "loadLatency": -2}, "rewarded": {"fillRate": -1}}})");
    EXPECT_EQ(Config().Settings().mediation.interstitial.fillRate, 1.0);
    EXPECT_EQ(Config().Settings().mediation.interstitial.loadLatency, 0.0);
    EXPECT_EQ(Config().Settings().mediation.rewarded.fillRate, 0.0);
}

TEST_F(SdkConfigTest, ASettingsPathReplacesTheDataDirectoryFileAndAMissingOneIsWarnedAbout) {
    WriteDataFile(SdkConfig::FileName, R"({"reachability": "carrier"})");
    WriteDataFile("other.json", R"({"reachability": "none"})");
    Config().SetSettingsPath(DataFile("other.json"));
    EXPECT_EQ(Config().Settings().reachability, NetworkReachability::NotReachable);

    Config().SetSettingsPath(DataFile("absent.json"));
    EXPECT_EQ(Config().Settings().reachability, NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "absent.json"));

    Config().SetSettingsPath("");
    EXPECT_EQ(Config().Settings().reachability, NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(SdkConfigTest, TheFileInTheDataDirectoryIsReadWhenTheSdksFirstStart) {
    WriteDataFile(SdkConfig::FileName, R"({"mediation": {"networkName": "FromFile"}})");
    Restart(); // a new engine on the same data directory
    EXPECT_EQ(Config().Settings().mediation.networkName, "FromFile");
}

} // namespace
