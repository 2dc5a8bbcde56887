/*
 * Drives the mediation SDK through key setup, initialization, an interstitial load and a show,
 * then logs an analytics event and an ad revenue record. Afterwards it searches the log entries
 * and the files in the data directory for pieces of the key. A separate test pins down MaskSecret
 * at its length limit.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/MediationSdk.h"
#include "engine/sdk/SecretText.h"
#include "tests/engine/sdk/SdkTest.h"

using engine::sdk::MaskSecret;
using engine::sdk::MediationSdk;

namespace {

class SecretKeyTest : public sdktest::SdkTest {};

TEST_F(SecretKeyTest, TheSdkKeyNeverAppearsInALogLineOrARecordFile) {
    const std::string key = "Zq7LxP2vR9sK4mT1wY8bN3cF6hJ0dG5eA2uI9oE7rW4tY1pQ";
    auto& sdk = MediationSdk::Current();
    sdk.SetSdkKey(key);
    sdk.InitializeSdk();
    Seconds(0.2);
    sdk.LoadInterstitial("u");
    Seconds(0.5);
    sdk.ShowInterstitial("u");
    Seconds(2.5);
    engine::sdk::AnalyticsSdk::Current().LogEvent("after_key");
    engine::sdk::AttributionSdk::Current().TrackAdRevenue(engine::sdk::AdRevenueRecord("applovin_max_sdk"));

    EXPECT_EQ(sdk.MaskedSdkKey(), "****" + key.substr(key.size() - 4));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Info, sdk.MaskedSdkKey()));
    for (const auto& entry : log.Entries()) {
        // Two separate 12-character pieces are searched for, so a shortened key is caught as well
        // as a whole one.
        EXPECT_EQ(entry.text.find(key.substr(0, 12)), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find(key.substr(20, 12)), std::string::npos) << entry.text;
    }
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(dataDir)) {
        ++files;
        EXPECT_EQ(ReadText(f.path().string()).find(key.substr(0, 12)), std::string::npos) << f.path();
    }
    // Without this count the loop above would pass on an empty directory.
    EXPECT_GE(files, 2);
}

TEST(MaskSecret, ShowsAtMostTheLastFourCharactersOfALongSecret) {
    EXPECT_EQ(MaskSecret(""), "");
    EXPECT_EQ(MaskSecret("short-key"), "****");
    // Fifteen characters are still hidden completely; the sixteenth is what brings out the last
    // four.
    EXPECT_EQ(MaskSecret("0123456789abcde"), "****");
    EXPECT_EQ(MaskSecret("0123456789abcdef"), "****cdef");
}

} // namespace
