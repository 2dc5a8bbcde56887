/*
 * Checks the second ad network's interstitials: the fallback used when mediation has none, the
 * separate splash ad, and the revenue both report. A facade request goes to the fallback manager,
 * whose close stamps the time, allows app-open ads again and starts the capping timer. The splash
 * ad runs beside this and leaves those switches alone. Root's switches and the static time in
 * AdMgr are the shared state to watch; isCapInter is true when interstitials are allowed, not when
 * they are capped.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/services/ads/AdsTest.h"

namespace {

using adstest::AdsTest;
using engine::LogLevel;

class FallbackTest : public AdsTest {
protected:
    /// The start scene with a mediation SDK that never fills interstitials, so that requests fall back.
    void MakeWithoutMediationInterstitials() {
        Settings().mediation.interstitial.fillRate = 0;
        MakeAdServices();
        WaitForFirstLoads();
    }
    // IsShowing comes first because Showing() is dereferenced. The SDK name tells a fallback ad
    // from a mediation one.
    bool ShowingFallback() { return Display().IsShowing() && Display().Showing()->sdk == "second network"; }
};

// --- Capping timer ----------------------------------------------------------------------------------------------

struct CappingCase {
    // Seconds asked for between interstitials. The block lasts two seconds less and never below
    // zero.
    int32_t spacing;
    /// Seconds after the close at which interstitials are allowed again.
    double cappedFor;
};
void PrintTo(const CappingCase& c, std::ostream* os) {
    *os << "spacing " << c.spacing;
}

class FallbackCapping : public FallbackTest, public ::testing::WithParamInterface<CappingCase> {};

TEST_P(FallbackCapping, BlocksInterstitialsForTheSpacingLessTwoSecondsAfterTheClose) {
    MakeWithoutMediationInterstitials();
    AdMgr::SetTimeDelayAds(GetParam().spacing);
    bool called = false;
    Facade().OnInterstitialView([&] { called = true; });
    // Mediation has no interstitial, so the facade's request ends in the second network's ad.
    ASSERT_TRUE(ShowingFallback());
    // Cleared by the request and set again by the close, so app-open ads are held off while the
    // interstitial is up.
    EXPECT_FALSE(Root().isShowAoA);

    // The close stamps the facade's time in the frame it is heard.
    ASSERT_TRUE(AdvanceUntil([] { return AdMgr::TimeShowAd() >= 0; }, 3.0));
    const double closedAt = Now();
    // The stamp is kept in single precision, so the time is narrowed before comparing. Now() was
    // read in the same frame, which is why exact equality holds.
    EXPECT_EQ(AdMgr::TimeShowAd(), static_cast<float>(closedAt));
    EXPECT_TRUE(Root().isShowAoA);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Interstitial ad full screen content closed."));
    // With nothing left to wait for, the flag is already true in the frame of the close.
    EXPECT_EQ(Root().isCapInter, GetParam().cappedFor == 0);
    if (GetParam().cappedFor > 0) {
        ASSERT_TRUE(AdvanceUntil([&] { return Root().isCapInter; }, GetParam().cappedFor + 1.0));
        EXPECT_NEAR(Now() - closedAt, GetParam().cappedFor, 1e-9);
    }
    // Runs past the full spacing to show that the flag does not drop again after the timer.
    Advance(GetParam().spacing + 1.0);
    EXPECT_TRUE(Root().isCapInter);
    EXPECT_FALSE(called);                               // the fallback path never runs the caller's callback
    EXPECT_TRUE(GoogleAdmobManager::Instance->HasAd()); // the next one loaded
}

// 30 gives 28 and 3 gives 1; 2 gives exactly 0, while 1 and 0 would be negative and mean no block.
INSTANTIATE_TEST_SUITE_P(Spacings, FallbackCapping,
                         ::testing::Values(CappingCase{30, 28}, CappingCase{3, 1}, CappingCase{2, 0}, CappingCase{1, 0},
                                           CappingCase{0, 0}),
                         [](const auto& info) { return "Spacing" + std::to_string(info.param.spacing); });

// --- Failures and refusals --------------------------------------------------------------------------------------

TEST_F(FallbackTest, FailedLoadIsNeverRetriedAndARequestThenShowsNothing) {
    // Both networks are now without fill, so the request below has nothing to fall back on.
    Settings().secondNetwork.interstitial.fillRate = 0;
    MakeWithoutMediationInterstitials();
    const std::string failed = "Interstitial ad failed to load an ad with error : Code: 3, Message: No fill.";
    EXPECT_EQ(LogLines(LogLevel::Error, failed), 1u);

    bool called = false;
    Facade().OnInterstitialView([&] { called = true; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Interstitial ad is not ready yet."));
    EXPECT_FALSE(Display().IsShowing());
    // Long enough for a retry to show up; the counts below then prove that there was none.
    Advance(40.0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Root().isShowAoA); // stays cleared until some full-screen ad next closes
    EXPECT_EQ(LogLines(LogLevel::Error, failed), 1u);
    EXPECT_EQ(LogLines(LogLevel::Info, "Loading interstitial ad."), 1u);
}

TEST_F(FallbackTest, ShowWhileCappedDoesNothingAndLogsNothing) {
    MakeWithoutMediationInterstitials();
    ASSERT_TRUE(GoogleAdmobManager::Instance->HasAd());
    // False blocks the show even though an ad is loaded.
    Root().isCapInter = false;
    // Comparing the number of lines catches any message, whatever its text.
    const size_t lines = log.Entries().size();
    GoogleAdmobManager::Instance->ShowInter();
    EXPECT_FALSE(Display().IsShowing());
    EXPECT_EQ(log.Entries().size(), lines);
    // The refusal comes before the flag is cleared. Otherwise app-open ads would stay off with no
    // close to bring them back.
    EXPECT_TRUE(Root().isShowAoA);
}

TEST_F(FallbackTest, FailureToOpenLoadsTheNextAdWithoutStampingOrCapping) {
    // The ad loads normally and fails only when it is shown.
    Settings().secondNetwork.interstitial.failToDisplay = true;
    MakeWithoutMediationInterstitials();
    GoogleAdmobManager::Instance->ShowInter();
    Advance(1.0);
    EXPECT_TRUE(
        log.ContainsSubstring(LogLevel::Error, "Interstitial ad failed to open full screen content with error : "));
    EXPECT_EQ(LogLines(LogLevel::Info, "Destroying interstitial ad."), 1u);
    // One load at the start and one after the failure.
    EXPECT_EQ(LogLines(LogLevel::Info, "Loading interstitial ad."), 2u);
    EXPECT_TRUE(GoogleAdmobManager::Instance->HasAd());
    // A failed show does not count as an ad seen: the time keeps its initial -1 and the cap is not
    // started, so another interstitial may be requested at once.
    EXPECT_EQ(AdMgr::TimeShowAd(), -1.0f);
    EXPECT_TRUE(Root().isCapInter);
}

// --- Splash -----------------------------------------------------------------------------------------------------

TEST_F(AdsTest, SplashLoadsAfterTheNetworkStartsAndShowsWhateverTheSwitchesSay) {
    // The network is ready after 1 second, so nothing has been requested at 0.5 and an ad is
    // loaded by 2.0.
    Settings().secondNetwork.initLatency = 1.0;
    RegisterTestConfig();
    MakeSwitches();
    MakeAnalytics();
    MakeSplash();
    Advance(0.5);
    EXPECT_EQ(LogLines(LogLevel::Info, "Loading interstitial ad."), 0u);
    InterstitialSplashAd::Instance->ShowInter(); // nothing loaded yet
    // Guards the size() - 2 index below, which would wrap round on a shorter log.
    ASSERT_GE(log.Entries().size(), 2u);
    const auto& entries = log.Entries();
    EXPECT_EQ(entries[entries.size() - 2].text, "ShowInter splash");
    EXPECT_EQ(entries.back().level, LogLevel::Error);
    EXPECT_EQ(entries.back().text, "Interstitial ad is not ready yet.");

    Advance(1.5);
    ASSERT_TRUE(InterstitialSplashAd::Instance->HasAd());
    // All three switches are turned off. The fallback manager refuses to show when isCapInter is
    // false, but the splash ad does not ask.
    Root().isShowAds = false;
    Root().isCapInter = false;
    Root().isShowAoA = false;
    InterstitialSplashAd::Instance->ShowInter();
    EXPECT_TRUE(Display().IsShowing());
    Advance(3.0);
    EXPECT_FALSE(Display().IsShowing());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Interstitial ad full screen content closed."));
    // The fallback's close would have set isShowAoA; the splash ad's close must leave it false.
    EXPECT_FALSE(Root().isShowAoA || Root().isCapInter || Root().isShowAds); // switches untouched
    EXPECT_EQ(AdMgr::TimeShowAd(), -1.0f);
    EXPECT_EQ(LogLines(LogLevel::Info, "Loading interstitial ad."), 2u); // another ad after the close
    EXPECT_TRUE(InterstitialSplashAd::Instance->HasAd());
}

// --- Paid impressions -------------------------------------------------------------------------------------------

struct PaidCase {
    const char* name;
    bool splash;
    // Millionths of the currency unit, so 1500 is 0.0015 and 2'500'000 is 2.5.
    int64_t micros;
    const char* currency;
    /// The amount in single precision, widened.
    double value;
};
void PrintTo(const PaidCase& c, std::ostream* os) {
    *os << c.name;
}

class NetworkPaid : public AdsTest, public ::testing::WithParamInterface<PaidCase> {};

TEST_P(NetworkPaid, ReportsTheSinglePrecisionValueAndTheSenderEvents) {
    const PaidCase& c = GetParam();
    Settings().secondNetwork.interstitial.paidMicros = c.micros;
    Settings().secondNetwork.interstitial.currency = c.currency;
    Settings().secondNetwork.interstitial.click = true;
    MakeAdServices();
    MakeSplash();
    WaitForFirstLoads();
    const std::string name = c.splash ? "Inter_Admob_Splash" : "Inter_Admob";
    // Called on the managers directly, so neither the facade nor mediation decides which ad
    // appears.
    c.splash ? InterstitialSplashAd::Instance->ShowInter() : GoogleAdmobManager::Instance->ShowInter();
    ASSERT_TRUE(Display().IsShowing());
    EXPECT_EQ(Display().Showing()->adUnitId, c.splash ? adstest::kSplashUnit : adstest::kFallbackUnit);
    // The ad is still open after this half second, but its impression, click and paid events have
    // arrived.
    Advance(0.5);

    auto events = SentEvents("ad_impression");
    ASSERT_EQ(events.size(), 1u);
    using Param = std::pair<std::string, nlohmann::json>;
    // Compared as a list, so the order of the parameters matters too. The network has no separate
    // format, so the name fills both ad_unit_name and ad_format.
    EXPECT_EQ(Params(events[0]), (std::vector<Param>{{"ad_platform", "Admob"},
                                                     {"ad_source", "Admob"},
                                                     {"ad_unit_name", name},
                                                     {"ad_format", name},
                                                     {"value", c.value},
                                                     {"currency", c.currency}}));
    auto records = Records("attribution.jsonl");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["source"], "admob_sdk");
    EXPECT_EQ(records[0]["revenue"].get<double>(), c.value);
    EXPECT_EQ(records[0]["currency"], c.currency);
    // These fields are left out of the record, not written as empty texts.
    EXPECT_FALSE(records[0].contains("network"));
    EXPECT_FALSE(records[0].contains("placement"));

    // The fallback's own events start with "Interstitial_Admob_", although its revenue name is
    // "Inter_Admob"; the splash ad uses the same stem for both.
    const std::string prefix = c.splash ? "Inter_Admob_Splash_" : "Interstitial_Admob_";
    EXPECT_EQ(SentEvents(prefix + "Impression").size(), 1u);
    EXPECT_EQ(SentEvents(prefix + "Click").size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Interstitial ad recorded an impression."));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Interstitial ad was clicked."));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Interstitial ad full screen content opened."));
}

// 0.0015 has no exact binary form, so the small amounts reveal the single-precision step; 2.5 is
// exact and comes out the same either way.
INSTANTIATE_TEST_SUITE_P(
    Amounts, NetworkPaid,
    ::testing::Values(PaidCase{"FallbackSmallAmount", false, 1500, "USD", static_cast<double>(0.0015f)},
                      PaidCase{"FallbackInEuro", false, 2'500'000, "EUR", 2.5},
                      PaidCase{"SplashSmallAmount", true, 1500, "USD", static_cast<double>(0.0015f)},
                      PaidCase{"SplashInEuro", true, 2'500'000, "EUR", 2.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, PaidEventWithoutDataIsOnlyLogged) {
    RegisterTestConfig();
    MakeSwitches();
    MakeFallback();
    // Null data ends the handler after the error line, so neither analytics nor attribution gets a
    // record with a made-up amount.
    GoogleAdmobManager::Instance->OnPaidEventBanner("Inter_Admob", nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Banner ad: impression data is null!"));
    EXPECT_TRUE(SentEvents("ad_impression").empty());
    EXPECT_TRUE(Records("attribution.jsonl").empty());
}

} // namespace
