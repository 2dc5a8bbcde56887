/*
 * Checks how one ad impression becomes an analytics event and an attribution record, for mediation
 * and for the second network. AdRevenueReport builds the values and the two SDK objects write
 * them, so the first tests compare built parameters only and the last one reads the written files
 * back. Parameter order and single-precision amounts are part of the expected result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/RecordFile.h"
#include "services/analytics/AdRevenueReport.h"
#include "tests/engine/sdk/SdkTest.h"
#include "tests/services/analytics/AnalyticsRecords.h"

using analyticstest::Params;
using Dev::Scripts::AdsLib::AdRevenueReport;
using engine::sdk::AnalyticsParameter;
using engine::sdk::AnalyticsSdk;
using engine::sdk::AttributionSdk;

namespace {

class AdRevenueReportTest : public sdktest::SdkTest {};

TEST_F(AdRevenueReportTest, TheMediationImpressionCarriesTheSixParametersInOrder) {
    // Unit, format, network, placement and revenue, in that order. The placement does not appear
    // among the analytics parameters.
    engine::sdk::MediationAdInfo ad{"inter-unit", "INTER", "NetB", "", 0.0125};
    // The ad info holds no currency, so mediation revenue is labelled USD throughout.
    EXPECT_EQ(AdRevenueReport::MediationParameters(ad),
              (Params{AnalyticsParameter("ad_platform", "Applovin"), AnalyticsParameter("ad_source", "NetB"),
                      AnalyticsParameter("ad_unit_name", "inter-unit"), AnalyticsParameter("ad_format", "INTER"),
                      AnalyticsParameter("value", 0.0125), AnalyticsParameter("currency", "USD")}));
}

TEST_F(AdRevenueReportTest, TheSecondNetworkImpressionNamesTheUnitTwiceAndKeepsTheReportedCurrency) {
    // The second network brings its own currency, which is passed on unchanged with no conversion
    // of the amount.
    EXPECT_EQ(AdRevenueReport::NetworkParameters("Inter_Admob_Splash", 2.5, "EUR"),
              (Params{AnalyticsParameter("ad_platform", "Admob"), AnalyticsParameter("ad_source", "Admob"),
                      AnalyticsParameter("ad_unit_name", "Inter_Admob_Splash"),
                      AnalyticsParameter("ad_format", "Inter_Admob_Splash"), AnalyticsParameter("value", 2.5),
                      AnalyticsParameter("currency", "EUR")}));
}

TEST_F(AdRevenueReportTest, PaidMicroUnitsAreDividedInSinglePrecision) {
    // 1500 and 1'000'000 are both exact as floats, so the quotient is the float nearest to 0.0015.
    // Widening it to double keeps that rounding error.
    EXPECT_EQ(AdRevenueReport::NetworkValue(1500), static_cast<double>(0.0015f));
    EXPECT_NE(AdRevenueReport::NetworkValue(1500), 0.0015); // the widened float, not the double quotient
    // 2.5 is exact in both precisions, so no rounding shows.
    EXPECT_EQ(AdRevenueReport::NetworkValue(2'500'000), 2.5);
    EXPECT_EQ(AdRevenueReport::NetworkValue(0), 0.0);
    // Above 2^24 micro-units the float conversion itself rounds.
    EXPECT_EQ(AdRevenueReport::NetworkValue(16'777'217), static_cast<double>(16'777'216.0f / 1'000'000.0f));
}

TEST_F(AdRevenueReportTest, AHeadlessRunWritesBothRecordsToTheDataDirectory) {
    engine::sdk::MediationAdInfo ad{"reward-unit", "REWARDED", "NetA", "claim", 0.02};
    // Each impression is reported twice, once to attribution and once to analytics. The two calls
    // are independent, and leaving one out would make the totals disagree.
    AttributionSdk::Current().TrackAdRevenue(AdRevenueReport::MediationRecord(ad));
    AnalyticsSdk::Current().LogEvent(AdRevenueReport::EventName, AdRevenueReport::MediationParameters(ad));
    // Computed once and handed to both reports, so they carry the same rounded amount.
    const double value = AdRevenueReport::NetworkValue(1500);
    AttributionSdk::Current().TrackAdRevenue(AdRevenueReport::NetworkRecord(value, "USD"));
    AnalyticsSdk::Current().LogEvent(AdRevenueReport::EventName,
                                     AdRevenueReport::NetworkParameters("Inter_Admob", value, "USD"));

    // Reads the files instead of the objects in memory, which proves that the records reached the
    // disk.
    const auto analytics = ReadRecords(AnalyticsSdk::FileName);
    ASSERT_EQ(analytics.size(), 2u);
    // Events from both sources have the same name and the same six positions, so one query can
    // cover them.
    for (const auto& r : analytics) {
        EXPECT_EQ(r["type"], "event");
        EXPECT_EQ(r["name"], "ad_impression");
        ASSERT_EQ(r["params"].size(), 6u);
        EXPECT_EQ(r["params"][0]["name"], "ad_platform");
        EXPECT_EQ(r["params"][4]["name"], "value");
        EXPECT_EQ(r["params"][5]["name"], "currency");
    }
    EXPECT_EQ(analytics[0]["params"][0]["string"], "Applovin");
    // The number sits under a key named for its type; the ad source and unit name above and below
    // sit under "string".
    EXPECT_EQ(analytics[0]["params"][4]["double"], 0.02);
    EXPECT_EQ(analytics[1]["params"][2]["string"], "Inter_Admob");
    // The widened float has to survive being written as text and parsed again without losing a
    // bit.
    EXPECT_EQ(analytics[1]["params"][4]["double"].get<double>(), static_cast<double>(0.0015f));

    const auto attribution = ReadRecords(AttributionSdk::FileName);
    // Records keep the order of the calls: mediation first, then the second network.
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(attribution[0]["source"], "applovin_max_sdk");
    EXPECT_EQ(attribution[0]["network"], "NetA");
    // Attribution keeps the placement that the analytics event leaves out.
    EXPECT_EQ(attribution[0]["placement"], "claim");
    EXPECT_EQ(attribution[0]["revenue"], 0.02);
    EXPECT_EQ(attribution[0]["currency"], "USD");
    EXPECT_EQ(attribution[1]["source"], "admob_sdk");
    EXPECT_EQ(attribution[1]["revenue"].get<double>(), static_cast<double>(0.0015f));
    EXPECT_EQ(attribution[1]["currency"], "USD");
    // The second network supplies neither value, so the keys are absent, not empty.
    EXPECT_FALSE(attribution[1].contains("network"));
    EXPECT_FALSE(attribution[1].contains("placement"));
}

} // namespace
