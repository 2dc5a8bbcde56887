/*
 * Registers an "AdConfig" asset from a JSON file, loads it through the engine and checks the
 * values the ad layer reads from it. The inputs range from a file with every field set and the
 * authored resource to files that are missing, malformed or hold unusable values. A bad file still
 * gives an asset: what cannot be used stays empty and a log line tells why. The last test starts
 * the whole ad layer instead, to follow the SDK key into the mediation SDK.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/sdk/SecretText.h"
#include "tests/services/ads/AdsTest.h"

namespace {

using engine::LogLevel;

class AdConfigTest : public adstest::AdsTest {
protected:
    // Finds the asset by name, so a test has to register a file first.
    AdConfig* Load() { return Eng().LoadAsset<AdConfig>("AdConfig"); }
};

TEST_F(AdConfigTest, HandsOutEveryFieldOfTheFileInItsPlace) {
    // Each text value is different, so two fields swapped by the reader show up as a wrong string
    // below.
    const char* text = R"({
        "IsContainAdmob": true, "AdTimeDelay": 45, "MaxSDKKey": "key",
        "AdmobSDKKey_Android": "admob-android", "AdmobSDKKey_IOS": "admob-ios",
        "Android_Banner": "a-banner", "Android_Inter": "a-inter", "Android_Reward": "a-reward",
        "Android_AppOpenAds": "a-open", "Android_Mrec": "a-mrec",
        "IOS_Banner": "i-banner", "IOS_Inter": "i-inter", "IOS_Reward": "i-reward",
        "IOS_AppOpenAds": "i-open", "IOS_Mrec": "i-mrec",
        "Admob_Inter": "n-inter", "Admob_InterSplash": "n-splash"})";
    RegisterAdConfig(Eng(), WriteFile("config.json", text));
    AdConfig* config = Load();
    ASSERT_NE(config, nullptr);

    std::string banner, inter, reward, appOpen, mrec, key;
    // Fills six strings by reference. They share one type, so swapped arguments would compile and
    // only the comparison of values catches them.
    config->OnChangeAdsConfig(banner, inter, reward, appOpen, mrec, key);
    EXPECT_EQ((std::vector<std::string>{banner, inter, reward, appOpen, mrec, key}),
              (std::vector<std::string>{"a-banner", "a-inter", "a-reward", "a-open", "a-mrec", "key"}));
    EXPECT_EQ(config->AdDelay(), 45);
    EXPECT_EQ((std::vector<std::string>{config->IOSBanner(), config->IOSInter(), config->IOSReward(),
                                        config->IOSAppOpenAds(), config->IOSMrec()}),
              (std::vector<std::string>{"i-banner", "i-inter", "i-reward", "i-open", "i-mrec"}));
    EXPECT_EQ(config->AdmobInter(), "n-inter");
    EXPECT_EQ(config->AdmobInterSplash(), "n-splash");
    // Fields not compared above, such as "IsContainAdmob", are covered here: an unknown key logs a
    // warning, which would make this sum non-zero.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(AdConfigTest, AuthoredResourceFillsEveryValueTheGameReads) {
    RegisterAdConfig(Eng(), AdConfigSourcePath());
    AdConfig* config = Load();
    ASSERT_NE(config, nullptr);
    std::string banner, inter, reward, appOpen, mrec, key;
    config->OnChangeAdsConfig(banner, inter, reward, appOpen, mrec, key);
    // The texts only have to be filled, so a unit can change without touching this test, while the
    // delay is pinned to its exact value.
    for (const std::string& value :
         {banner, inter, reward, appOpen, mrec, key, config->AdmobInter(), config->AdmobInterSplash()}) {
        EXPECT_FALSE(value.empty());
    }
    EXPECT_EQ(config->AdDelay(), 30);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

struct BadFileCase {
    const char* name;
    /// None: no file at all.
    const char* text;
    // Error where the file as a whole is refused, Warning where one value or key is and the rest
    // of the file still counts.
    LogLevel level;
    const char* logged;
    /// What the facade would get for the interstitial unit.
    const char* inter;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
// messages instead of the struct's bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class AdConfigBadFile : public AdConfigTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(AdConfigBadFile, IsLoggedAndLeavesTheUnusableValuesEmpty) {
    const BadFileCase& c = GetParam();
    const std::string path = c.text ? WriteFile("config.json", c.text) : DataFile("absent.json");
    RegisterAdConfig(Eng(), path);
    AdConfig* config = Load();
    // Even a missing file must give an asset, so that callers read empty strings instead of
    // meeting a null pointer.
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->AndroidInter(), c.inter);
    EXPECT_TRUE(log.ContainsSubstring(c.level, c.logged)) << "no line with: " << c.logged;
    // The files hold a secret-looking key: whatever went wrong, it must not reach the log.
    for (auto& e : log.Entries()) {
        EXPECT_EQ(e.text.find("s3cr3t"), std::string::npos) << e.text;
    }
}

// Two rows hold numbers that are too large, but they fail at different stages. 1e999 exceeds the
// range of a double, so parsing fails and the whole file is refused. 18446744073709551615 is 2^64
// - 1 and parses as an unsigned integer, so only the check for 0 to 86400 turns it down and the
// unit "i" survives.
INSTANTIATE_TEST_SUITE_P(
    Files, AdConfigBadFile,
    ::testing::Values(
        BadFileCase{"Missing", nullptr, LogLevel::Error, "cannot read", ""},
        BadFileCase{"NotJson", R"({"MaxSDKKey": "s3cr3t-key-0123456789, "Android_Inter": "x")", LogLevel::Error,
                    "is not valid JSON", ""},
        BadFileCase{"NotAnObject", R"(["s3cr3t"])", LogLevel::Error, "does not hold a JSON object", ""},
        // A number the library cannot hold: its own error kind, caught and placed like the others.
        BadFileCase{"NumberOverflow", "{\"MaxSDKKey\": \"s3cr3t\",\n \"AdTimeDelay\": 1e999}", LogLevel::Error,
                    "is not valid JSON: parse error at line 2, column", ""},
        BadFileCase{"DeeplyNested",
                    "{\"MaxSDKKey\": \"s3cr3t\", \"x\": "
                    "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
                    "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
                    LogLevel::Error, "nesting deeper than 64", ""},
        BadFileCase{"DelayBeyondSignedRange",
                    R"({"MaxSDKKey": "s3cr3t", "Android_Inter": "i", "AdTimeDelay": 18446744073709551615})",
                    LogLevel::Warning, "\"AdTimeDelay\" is not a whole number of seconds from 0 to 86400", "i"},
        BadFileCase{"NegativeDelay", R"({"MaxSDKKey": "s3cr3t", "Android_Inter": "i", "AdTimeDelay": -30})",
                    LogLevel::Warning, "\"AdTimeDelay\" is not a whole number of seconds", "i"},
        BadFileCase{"WrongType", R"({"MaxSDKKey": "s3cr3t", "Android_Inter": 7, "AdTimeDelay": "30"})",
                    LogLevel::Warning, "\"Android_Inter\" is not a text", ""},
        BadFileCase{"UnknownKey", R"({"MaxSDKKey": "s3cr3t", "Android_Inter": "u", "Android_Native": "n"})",
                    LogLevel::Warning, "unknown key \"Android_Native\"", "u"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdConfigTest, SdkKeyReachesTheSdkButNeverTheLog) {
    MakeAdServices();
    WaitForFirstLoads();
    EXPECT_TRUE(Mediation().HasSdkKey());
    EXPECT_EQ(Mediation().MaskedSdkKey(), engine::sdk::MaskSecret(adstest::kSdkKey));
    // Without a finished initialisation the scan below would prove little, as lines logged on the
    // way there could be absent.
    ASSERT_TRUE(Mediation().IsInitialized());
    for (auto& e : log.Entries()) {
        EXPECT_EQ(e.text.find(adstest::kSdkKey), std::string::npos) << e.text;
    }
}

} // namespace
