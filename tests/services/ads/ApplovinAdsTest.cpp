/*
 * Checks how the ad services load, retry, place and show mediation ads. The tests set fill rate,
 * latency or screen values in the settings, build the services through the AdsTest helpers, and
 * step game time until the ad SDK has answered. The back-off tests run one body over three
 * full-screen formats by way of member pointers, and the placement tests run one body over several
 * screens. Settings that shape start-up are written before MakeAdServices, because the first loads
 * follow from it.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Screen.h"
#include "tests/services/ads/AdsTest.h"

namespace {

using adstest::AdsTest;
using engine::sdk::MediationAdFormat;
using engine::sdk::MediationError;
using Settings = engine::sdk::SdkSettings;

// --- Back-off ---------------------------------------------------------------------------------------------------

struct BackOffCase {
    const char* name;
    MediationAdFormat format;
    // Pointers to members let the one test body reach the settings and the retry counter of
    // whichever format is under test.
    Settings::FullScreenAd Settings::Mediation::*settings;
    // Counts failed loads in a row: 8 after eight failures, and 0 again once a load succeeds.
    int32_t ApplovinAds::*attempts;
    /// Shows an ad of the format, so that its close asks for the next one.
    void (*show)(AdMgr&, engine::Engine&);
};
void PrintTo(const BackOffCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadBackOff : public AdsTest, public ::testing::WithParamInterface<BackOffCase> {
protected:
    // Returns a reference into the live settings, so the test can switch the fill rate in the
    // middle of a run.
    Settings::FullScreenAd& Unit() { return Settings().mediation.*GetParam().settings; }
    /// Steps until the next load failure of the format; its game time.
    double NextFailure(double limit) {
        // The count is taken before any stepping, so a failure recorded earlier cannot end the
        // wait.
        const size_t seen = failures.size();
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(AdvanceUntil([&] { return failures.size() > seen; }, limit, kStep)) << "no failure";
        // After a timeout this is the previous failure's time, or -1 if there was none, which
        // keeps back() off an empty vector.
        return failures.empty() ? -1 : failures.back();
    }
    // Delays are checked to within two steps, which is 0.125 seconds.
    static constexpr double kStep = 1.0 / 16.0;
    std::vector<double> failures;
};

TEST_P(LoadBackOff, WaitsTwoToSixtyFourSecondsAndStartsOverAfterALoad) {
    const BackOffCase& c = GetParam();
    // With no fill each load fails, and with zero latency the gap between two failures is the
    // back-off wait alone.
    Unit().fillRate = 0;
    Unit().loadLatency = 0;
    MakeAdServices();
    Mediation().Events(c.format).loadFailed.AddListener([this](const MediationError&) { failures.push_back(Now()); });

    double previous = NextFailure(5.0);
    // The wait doubles from 2 seconds and stops at 64: failure 1 is followed by 2, failure 5 by
    // 32, failure 6 by 64. The second 64 proves the cap, since doubling again would give 128.
    for (double delay : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
        const double at = NextFailure(delay + 1.0);
        // The reload starts once the wait is over; its failure comes back in the next frame.
        EXPECT_NEAR(at - previous, delay, 2 * kStep) << "after " << failures.size() - 1 << " failures";
        previous = at;
    }
    // One failure before the loop and seven inside it. The counter keeps rising after the wait has
    // reached its cap.
    EXPECT_EQ(Provider().*c.attempts, 8);

    // The eighth failure has left a 64-second wait pending, so the load that now succeeds may take
    // that long to start; hence the limit of 65.
    Unit().fillRate = 1;
    ASSERT_TRUE(AdvanceUntil([&] { return Provider().*c.attempts == 0; }, 65.0, kStep));

    // A failure after a good load waits 2 seconds again.
    c.show(Facade(), Eng());
    // Turned off only after the show: the ad on display was loaded while fill was on, and the load
    // that its close asks for must fail.
    Unit().fillRate = 0;
    // The limit has to cover the time the ad stays open as well as the failed reload after it.
    const double first = NextFailure(4.0);
    EXPECT_NEAR(NextFailure(3.0) - first, 2.0, 2 * kStep);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LoadBackOff,
    ::testing::Values(BackOffCase{"Interstitial", MediationAdFormat::Interstitial, &Settings::Mediation::interstitial,
                                  &ApplovinAds::interstitialRetryAttempt,
                                  [](AdMgr& m, engine::Engine&) { m.OnInterstitialView({}); }},
                      BackOffCase{"Rewarded", MediationAdFormat::Rewarded, &Settings::Mediation::rewarded,
                                  &ApplovinAds::rewardedRetryAttempt,
                                  [](AdMgr& m, engine::Engine&) { m.OnRewardView({}, {}); }},
                      BackOffCase{"AppOpen", MediationAdFormat::AppOpen, &Settings::Mediation::appOpen,
                                  &ApplovinAds::appopenRetryAttempt,
                                  [](AdMgr&, engine::Engine& e) { e.SetApplicationPaused(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Remove-ads flag --------------------------------------------------------------------------------------------

TEST_F(AdsTest, RemoveAdsFlagLoadsRewardedAdsOnly) {
    // Only the switches are made here, so that OnInit can be called by hand with the remove-ads
    // flag as its first argument.
    RegisterTestConfig();
    MakeSwitches();
    ApplovinAds ads;
    int initDone = 0;
    ads.OnInit(true, {}, {}, {}, {}, {}, [&] { ++initDone; });
    EXPECT_EQ(initDone, 1); // at once, not after the SDK
    // Ten seconds give unwanted loads time to appear; without them the negative checks below would
    // prove little.
    Advance(10.0);

    EXPECT_TRUE(ads.IsRewardReady());
    EXPECT_FALSE(ads.IsInterReady());
    EXPECT_FALSE(Mediation().IsAppOpenAdReady(adstest::kAppOpen));
    // Null means that the view was never created, which is stronger than being created and hidden.
    EXPECT_EQ(Mediation().FindViewAd(MediationAdFormat::Banner, adstest::kBanner), nullptr);
    EXPECT_EQ(Mediation().FindViewAd(MediationAdFormat::MRec, adstest::kMrec), nullptr);
    std::vector<std::string> names;
    for (auto& r : Records("analytics.jsonl")) {
        if (r["type"] == "event") {
            names.push_back(r["name"]);
        }
    }
    // Comparing the whole list also proves that no other format sent a request event.
    EXPECT_EQ(names, std::vector<std::string>{"Reward_Ads_Request"});
}

// --- Banner -----------------------------------------------------------------------------------------------------

TEST_F(AdsTest, BannerSitsAtTheBottomAndShowsOnlyWhileAdsAreOn) {
    MakeAdServices();
    WaitForFirstLoads();
    const engine::sdk::ViewAdState* banner = Mediation().FindViewAd(MediationAdFormat::Banner, adstest::kBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position, engine::sdk::BannerPosition::BottomCenter);
    EXPECT_EQ(banner->extraParameters.at("adaptive_banner"), "true");
    // Zero alpha keeps the strip around an adaptive banner transparent.
    EXPECT_EQ(banner->backgroundColor.a, 0.0f);
    // A loaded banner stays hidden until the facade asks for it.
    EXPECT_FALSE(banner->shown);

    Facade().SetOnBannerView(true);
    EXPECT_TRUE(Mediation().FindViewAd(MediationAdFormat::Banner, adstest::kBanner)->shown);
    Facade().SetOnBannerView(false);
    EXPECT_FALSE(Mediation().FindViewAd(MediationAdFormat::Banner, adstest::kBanner)->shown);

    // Both views are hidden at this point, so the checks below show that a request to show is
    // ignored while isShowAds is false.
    Root().isShowAds = false;
    Facade().SetOnBannerView(true);
    Facade().SetOnMrec(true);
    EXPECT_FALSE(Mediation().FindViewAd(MediationAdFormat::Banner, adstest::kBanner)->shown);
    EXPECT_FALSE(Mediation().FindViewAd(MediationAdFormat::MRec, adstest::kMrec)->shown);
}

TEST_F(AdsTest, BannerLoadFailureIsLoggedWithTheErrorCodeName) {
    Settings().mediation.banner.fillRate = 0;
    MakeAdServices();
    WaitForFirstLoads();
    // Exactly one line: the failure is reported once by the end of the first loads.
    EXPECT_EQ(LogLines(engine::LogLevel::Info, "Banner ad failed to load with error code: NoFill"), 1u);
}

// --- Medium-rectangle placement ---------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    // Density is dpi / 160, so 480 gives 3; a dpi of 0 selects sdkDensity instead.
    float dpi;
    /// What the SDK reports, used when the screen reports no dpi.
    double sdkDensity;
    // Left, top, width and height in pixels. The right edge is left plus width, so the inset case
    // ends at 1000.
    engine::Rect safeArea;
    // Expected top-left corner in density-independent units, that is pixels / d. For Dpi480 this
    // is 180 / 3 = 60 and 150 / 3 = 50.
    float x, y;
};
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class MrecPlacement : public AdsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(MrecPlacement, SitsAgainstTheRightEdgeOfTheSafeArea) {
    const PlacementCase& c = GetParam();
    auto& screen = engine::Screen::Current();
    screen.SetSize(1080, 1920);
    screen.SetDpi(c.dpi);
    // Size, dpi and safe area are all set before the services exist, because the position is
    // worked out from them when the view is created.
    screen.SetSafeArea(c.safeArea);
    Settings().mediation.screenDensity = c.sdkDensity;
    MakeAdServices();
    WaitForFirstLoads();
    const engine::sdk::ViewAdState* mrec = Mediation().FindViewAd(MediationAdFormat::MRec, adstest::kMrec);
    ASSERT_NE(mrec, nullptr);
    // Compared with a float tolerance, since results such as 100 / 3 have no exact binary form.
    EXPECT_FLOAT_EQ(mrec->pointDp.x, c.x);
    EXPECT_FLOAT_EQ(mrec->pointDp.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Screens, MrecPlacement,
                         ::testing::Values(
                             // d = 3: x = 1080 - 900 px, y = 150 px.
                             PlacementCase{"Dpi480", 480, 2.0, {0, 0, 1080, 1920}, 60, 50},
                             // d = the SDK's 2: x = 1080 - 600 px, y = 150 px.
                             PlacementCase{"Dpi0TakesTheSdkDensity", 0, 2.0, {0, 0, 1080, 1920}, 240, 75},
                             // d = 3: x = 1000 - 900 px; y = 150 px is raised to the safe area's 200.
                             PlacementCase{"InsetSafeArea", 480, 2.0, {0, 200, 1000, 1520}, 100.0f / 3, 200.0f / 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
