/*
 * Sends requests to the ad facade over simulated SDKs, steps game time in frames and checks which
 * ad shows, which callbacks run and what reaches analytics and attribution. A test sets the SDK
 * settings it needs first, then makes the services, waits for the first loads and only then sends
 * its request, so that the loads already run under those settings. Callbacks add their names to a
 * list in the fixture, which the assertions read as one text. The static pacing stamp and the
 * switches on the root manager link one request to the next, because showing and closing ads
 * changes them.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/ads/GameData.h"
#include "tests/services/ads/AdsTest.h"

namespace {

using adstest::AdsTest;

class AdMgrTest : public AdsTest {
protected:
    /// Records each callback by name with the game time it ran at.
    AdMgr::Callback Record(const std::string& what) {
        // The name is copied into the lambda but the fixture is held by pointer, so the callback
        // must not run after the test has ended.
        return [this, what] {
            calls.push_back(what);
            lastCallTime = Now();
        };
    }
    // Joins the names with commas in the order they ran, so "first,second" proves the order too,
    // and a callback that ran twice appears twice. Empty when none ran.
    std::string Calls() const {
        std::string out;
        for (auto& c : calls) {
            out += (out.empty() ? "" : ",") + c;
        }
        return out;
    }

    std::vector<std::string> calls;
    // Stays at -1 until a callback runs, then holds the time of the latest one.
    double lastCallTime = -1;
};

// --- Pacing -----------------------------------------------------------------------------------------------------

struct PacingCase {
    const char* name;
    /// Seconds between the last stamp and the request; negative: no stamp yet.
    double stampedAgo;
    bool shows;
};
void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialPacing : public AdMgrTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(InterstitialPacing, ShowsOnlyStrictlyAfterTheSpacing) {
    MakeAdServices();
    WaitForFirstLoads();
    // With no interstitial ready the request would go to the fallback, and the spacing would not
    // be what decides.
    ASSERT_TRUE(Provider().IsInterReady());
    // Shortens the 30 s of the test configuration, so that a stamp 3 s back fits into the time
    // already played.
    AdMgr::SetTimeDelayAds(3);
    // Game times are multiples of 1/64 s, so these small values fit a float exactly and the
    // boundary can be tested. At a time of 4, the row with 3.0 stamps 1.0; the gap is exactly 3,
    // not more than the spacing, and no ad shows. One frame more stamps 0.984375, the gap is
    // 3.015625 and the ad shows.
    const float stamp = GetParam().stampedAgo < 0 ? -1.0f : static_cast<float>(Now() - GetParam().stampedAgo);
    AdMgr::SetTimeShowAd(stamp);

    Facade().OnInterstitialView(Record("done"));
    if (!GetParam().shows) {
        EXPECT_EQ(Calls(), "done"); // at once
        EXPECT_FALSE(Display().IsShowing());
        // A refused request must leave the stamp alone, otherwise frequent requests would keep
        // pushing the next ad away.
        EXPECT_EQ(AdMgr::TimeShowAd(), stamp);
        return;
    }
    EXPECT_TRUE(Showing("INTER"));
    EXPECT_EQ(Calls(), "");
    // The request bars app-open ads while the interstitial is up; the close lifts the bar again,
    // as checked at the end.
    EXPECT_FALSE(Root().isShowAoA);
    ASSERT_TRUE(AdvanceUntil([&] { return !calls.empty(); }, 3.0));
    EXPECT_EQ(Calls(), "done");
    // Exact equality works because the stamp and the callback fall on the same game time and both
    // sides are rounded to float.
    EXPECT_EQ(AdMgr::TimeShowAd(), static_cast<float>(lastCallTime)); // stamped when the ad closed
    EXPECT_TRUE(Root().isShowAoA);
}

INSTANTIATE_TEST_SUITE_P(Spacing, InterstitialPacing,
                         ::testing::Values(PacingCase{"NoStampYet", -1, true},
                                           PacingCase{"ExactlyTheSpacingAgo", 3.0, false},
                                           PacingCase{"JustAfterTheSpacing", 3.0 + AdsTest::kFrame, true},
                                           PacingCase{"WellWithinTheSpacing", 1.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMgrTest, InterstitialEventsFollowLoadAndCloseAndTheNextRequestWaitsForTheSpacing) {
    MakeAdServices();
    WaitForFirstLoads();
    EXPECT_EQ(SentEvents("Inter_ads_Show").size(), 1u); // sent on load, before any show

    Facade().OnInterstitialView(Record("first"));
    ASSERT_TRUE(Showing("INTER"));
    EXPECT_EQ(SentEvents("Inter_ads_Show").size(), 1u);
    EXPECT_EQ(SentEvents("Inter_ads_Complete").size(), 0u);
    ASSERT_TRUE(AdvanceUntil([&] { return !calls.empty(); }, 3.0));
    EXPECT_EQ(SentEvents("Inter_ads_Complete").size(), 1u);

    // The next interstitial loads, yet a request now is inside the spacing.
    ASSERT_TRUE(AdvanceUntil([&] { return Provider().IsInterReady(); }, 1.0));
    EXPECT_EQ(SentEvents("Inter_ads_Show").size(), 2u);
    // The first ad closed about a second ago at most, against a spacing of 30 s, so this callback
    // runs at once although an ad is ready.
    Facade().OnInterstitialView(Record("second"));
    EXPECT_EQ(Calls(), "first,second");
    EXPECT_FALSE(Display().IsShowing());
}

// --- Switches and missing pieces --------------------------------------------------------------------------------

enum class Request { Interstitial, Rewarded, AppOpen };

// One request under one mix of configuration, fill and switches. The callbacks are compared twice,
// so "done" in both columns means it ran at once and not again, "" followed by "done" means it
// waited for the ad to close, and "" twice means it did not run in that time.
struct SwitchCase {
    const char* name;
    Request request;
    /// Whether "AdConfig" exists, so that the facade gets a provider.
    bool provider;
    /// Whether the mediation SDK fills full-screen ads.
    bool filled;
    bool showAds, capInter, showAoA;
    /// Callbacks run before the request returns.
    const char* atOnce;
    /// The format on screen right after the request, or none.
    const char* shown;
    /// Callbacks run by the time the ad would have ended.
    const char* later;
};
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class RequestSwitches : public AdMgrTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(RequestSwitches, DecideWhatShowsAndWhichCallbacksRun) {
    const SwitchCase& c = GetParam();
    // Set before the services are made, so that the first loads meet these rates. At 0.0 no load
    // is filled, which gives a row its provider without a ready ad.
    for (auto* ad :
         {&Settings().mediation.appOpen, &Settings().mediation.interstitial, &Settings().mediation.rewarded}) {
        ad->fillRate = c.filled ? 1.0 : 0.0;
    }
    // Has to come before the facade is made: whether there is a provider is already settled right
    // after that, before any frame has run.
    if (c.provider) {
        RegisterTestConfig();
    }
    MakeSwitches();
    MakeAnalytics();
    MakeFallback();
    MakeFacade();
    ASSERT_EQ(Facade().Provider() != nullptr, c.provider);
    WaitForFirstLoads();
    // Changed only after the loads, so in the filled rows with a provider an ad is ready and a
    // switch alone explains why nothing shows.
    Root().isShowAds = c.showAds;
    Root().isCapInter = c.capInter;
    Root().isShowAoA = c.showAoA;

    switch (c.request) {
    case Request::Interstitial:
        Facade().OnInterstitialView(Record("done"));
        break;
    case Request::Rewarded:
        Facade().OnRewardView(Record("success"), Record("fail"));
        break;
    case Request::AppOpen:
        Facade().ShowAdIfReady(Record("done"));
        break;
    }
    // No frame has been stepped since the request, so these are the callbacks it ran before
    // returning.
    EXPECT_EQ(Calls(), c.atOnce);
    if (c.shown) {
        EXPECT_TRUE(Showing(c.shown));
    } else {
        EXPECT_FALSE(Display().IsShowing());
    }
    Advance(3.0);
    EXPECT_EQ(Calls(), c.later);
}

// A switch that is off drops the request without a callback. A missing provider or an ad that is
// not ready is answered at once, except that an interstitial which is not ready goes to the
// fallback. The format "INTERSTITIAL" tells the fallback's ad from the mediation's "INTER", and
// its callback has still not run after 3 s. The cap holds back interstitials but not rewarded ads.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestSwitches,
    ::testing::Values(
        SwitchCase{"InterstitialWithAdsOff", Request::Interstitial, true, true, false, true, true, "", nullptr, ""},
        SwitchCase{"InterstitialWhileCapped", Request::Interstitial, true, true, true, false, true, "", nullptr, ""},
        SwitchCase{"InterstitialWithoutProvider", Request::Interstitial, false, true, true, true, true, "done", nullptr,
                   "done"},
        SwitchCase{"InterstitialNoneReadyFallsBack", Request::Interstitial, true, false, true, true, true, "",
                   "INTERSTITIAL", ""},
        SwitchCase{"RewardedWithAdsOff", Request::Rewarded, true, true, false, true, true, "", nullptr, ""},
        SwitchCase{"RewardedIgnoresTheCap", Request::Rewarded, true, true, true, false, true, "", "REWARDED",
                   "success"},
        SwitchCase{"RewardedNotReady", Request::Rewarded, true, false, true, true, true, "fail", nullptr, "fail"},
        SwitchCase{"RewardedWithoutProvider", Request::Rewarded, false, true, true, true, true, "fail", nullptr,
                   "fail"},
        SwitchCase{"AppOpenNotAllowed", Request::AppOpen, true, true, true, true, false, "", nullptr, ""},
        SwitchCase{"AppOpenWithAdsOff", Request::AppOpen, true, true, false, true, true, "", nullptr, ""},
        SwitchCase{"AppOpenShows", Request::AppOpen, true, true, true, true, true, "", "APPOPEN", "done"},
        SwitchCase{"AppOpenNotReady", Request::AppOpen, true, false, true, true, true, "done", nullptr, "done"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Rewarded ---------------------------------------------------------------------------------------------------

struct RewardCase {
    const char* name;
    bool closeWithoutReward;
    bool failToDisplay;
    // Empty for an ad closed early: that counts neither as success nor as failure.
    const char* calls;
    /// App-open ads are allowed again only when a rewarded ad closes.
    bool appOpenAllowedAfter;
};
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedOutcome : public AdMgrTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedOutcome, RunsTheMatchingCallbackAndLeavesThePacingAlone) {
    Settings().mediation.rewarded.closeWithoutReward = GetParam().closeWithoutReward;
    Settings().mediation.rewarded.failToDisplay = GetParam().failToDisplay;
    MakeAdServices();
    WaitForFirstLoads();
    ASSERT_TRUE(Facade().IsRewardReady());
    // A recognisable stamp from before the request. If the rewarded path stamped its own close, a
    // time after the 4 s wait would stand here instead.
    AdMgr::SetTimeShowAd(1.5f);

    Facade().OnRewardView(Record("success"), Record("fail"));
    EXPECT_FALSE(Root().isShowAoA);
    EXPECT_EQ(Calls(), "");
    Advance(3.0);
    EXPECT_EQ(Calls(), GetParam().calls);
    EXPECT_EQ(AdMgr::TimeShowAd(), 1.5f);
    EXPECT_EQ(Root().isShowAoA, GetParam().appOpenAllowedAfter);
    // The event follows the close and not the reward, so an ad closed early sends it too, while
    // one that failed to display does not.
    EXPECT_EQ(SentEvents("Reward_Ads_complete").size(), GetParam().appOpenAllowedAfter ? 1u : 0u);
    // Either way the next rewarded ad loads.
    EXPECT_TRUE(Facade().IsRewardReady());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedOutcome,
                         ::testing::Values(RewardCase{"WatchedToTheEnd", false, false, "success", true},
                                           RewardCase{"ClosedEarly", true, false, "", true},
                                           RewardCase{"FailedToDisplay", false, true, "fail", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- App-open ---------------------------------------------------------------------------------------------------

TEST_F(AdMgrTest, AppOpenShowsOnlyOnTheReturnFromTheBackgroundAndDelaysTheNextInterstitial) {
    MakeAdServices();
    WaitForFirstLoads();
    ASSERT_TRUE(Facade().IsAppOpenAdsReady());

    Eng().SetApplicationPaused(true);
    EXPECT_FALSE(Display().IsShowing());
    Eng().SetApplicationPaused(false);
    EXPECT_TRUE(Showing("APPOPEN"));
    const double shownAt = Now();
    ASSERT_TRUE(AdvanceUntil([&] { return !Display().IsShowing(); }, 3.0));
    Advance(2 * AdsTest::kFrame); // the closed notification
    // The stamp is bracketed, not matched: the ad stays up for at least 2 s, and the closed
    // notification that sets the stamp comes within the two frames just stepped at the latest.
    EXPECT_GE(AdMgr::TimeShowAd(), static_cast<float>(shownAt + 2.0));
    EXPECT_LE(AdMgr::TimeShowAd(), static_cast<float>(Now()));

    // The app-open stamp counts as an interstitial for the spacing.
    Facade().OnInterstitialView(Record("inter"));
    EXPECT_EQ(Calls(), "inter");
    EXPECT_FALSE(Display().IsShowing());
}

TEST_F(AdMgrTest, AppOpenIsNotReadyWhileAnotherFullScreenAdShows) {
    MakeAdServices();
    WaitForFirstLoads();
    // Both callbacks are empty, and the ad still has to run to its close below, so the facade must
    // cope with having nothing to call.
    Facade().OnRewardView({}, {});
    ASSERT_TRUE(Showing("REWARDED"));
    // The SDK does hold a loaded app-open ad, so the facade's refusal comes from the rewarded ad
    // on screen and not from a missing load.
    EXPECT_TRUE(Mediation().IsAppOpenAdReady(adstest::kAppOpen));
    EXPECT_FALSE(Facade().IsAppOpenAdsReady());

    Root().isShowAoA = true; // only readiness stands in the way now
    // Leaving the pause is what requests an app-open ad, even with no pause before it. The
    // rewarded ad must stay on screen and not be replaced.
    Eng().SetApplicationPaused(false);
    EXPECT_TRUE(Showing("REWARDED"));

    Advance(3.0);
    EXPECT_TRUE(Facade().IsAppOpenAdsReady());
}

// --- Stored remove-ads flag ---------------------------------------------------------------------------------------

TEST_F(AdMgrTest, StoredNoAdsSuppressesInterstitialsAndAppOpenButNotRewarded) {
    MakeAdServices();
    WaitForFirstLoads();
    // Stored after the loads, so the ads are ready and the flag alone can hold them back.
    Dev::Scripts::Full_Ads::GameData::SetNoAds(1);

    Facade().OnInterstitialView(Record("inter"));
    EXPECT_FALSE(Display().IsShowing());
    Advance(5.0);
    EXPECT_EQ(Calls(), ""); // no close ever follows a suppressed show
    // The mark is set for the request although nothing reaches the screen, and with no close to
    // clear it, it is still set 5 s later.
    EXPECT_TRUE(Provider().isShowingAds);
    EXPECT_TRUE(Mediation().IsAppOpenAdReady(adstest::kAppOpen));
    EXPECT_FALSE(Facade().IsAppOpenAdsReady());

    // Neither the stored flag nor the mark left by the suppressed interstitial holds back a
    // rewarded ad.
    Facade().OnRewardView(Record("success"), Record("fail"));
    EXPECT_TRUE(Showing("REWARDED"));
    Advance(3.0);
    EXPECT_EQ(Calls(), "success");
}

// --- Revenue relay ----------------------------------------------------------------------------------------------

using Settings = engine::sdk::SdkSettings;

struct RevenueCase {
    const char* name;
    const char* format;
    // Points to a constant at namespace scope, which lives as long as the program, so the row owns
    // nothing.
    const std::string* unit;
    // Lambdas without captures convert to these plain function pointers. The amount is read from
    // the settings when the test runs, so the table does not repeat it.
    double (*revenue)(const Settings&);
    // Gets the engine as well as the facade, because an app-open ad is started by the
    // application's return and not by a call on the facade.
    void (*trigger)(AdMgr&, engine::Engine&);
};
void PrintTo(const RevenueCase& c, std::ostream* os) {
    *os << c.name;
}

class MediationRevenue : public AdMgrTest, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(MediationRevenue, ReachesAnalyticsAndAttributionForEveryFormat) {
    const RevenueCase& c = GetParam();
    MakeAdServices();
    WaitForFirstLoads();
    c.trigger(Facade(), Eng());
    Advance(0.5);

    const double revenue = c.revenue(Settings());
    auto events = SentEvents("ad_impression");
    // The full-screen formats have loaded by now, so an event sent on load instead of on display
    // would push the count past one.
    ASSERT_EQ(events.size(), 1u);
    using Param = std::pair<std::string, nlohmann::json>;
    // A list of pairs is compared, so the order of the parameters counts as well as their names
    // and values.
    EXPECT_EQ(Params(events[0]), (std::vector<Param>{{"ad_platform", "Applovin"},
                                                     {"ad_source", "TestNetwork"},
                                                     {"ad_unit_name", *c.unit},
                                                     {"ad_format", c.format},
                                                     {"value", revenue},
                                                     {"currency", "USD"}}));
    auto records = Records("attribution.jsonl");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["source"], "applovin_max_sdk");
    EXPECT_EQ(records[0]["revenue"], revenue);
    EXPECT_EQ(records[0]["currency"], "USD");
    EXPECT_EQ(records[0]["network"], "TestNetwork");
    // A key that is absent would read as null and fail the comparison, so the empty placement has
    // to be written out.
    EXPECT_EQ(records[0]["placement"], "");
}

// Each format comes with a unit of its own, so a relay that reports the wrong format fails on the
// unit name too.
INSTANTIATE_TEST_SUITE_P(
    Formats, MediationRevenue,
    ::testing::Values(RevenueCase{"Interstitial", "INTER", &adstest::kInter,
                                  [](const Settings& s) { return s.mediation.interstitial.revenue; },
                                  [](AdMgr& m, engine::Engine&) { m.OnInterstitialView({}); }},
                      RevenueCase{"Rewarded", "REWARDED", &adstest::kReward,
                                  [](const Settings& s) { return s.mediation.rewarded.revenue; },
                                  [](AdMgr& m, engine::Engine&) { m.OnRewardView({}, {}); }},
                      RevenueCase{"AppOpen", "APPOPEN", &adstest::kAppOpen,
                                  [](const Settings& s) { return s.mediation.appOpen.revenue; },
                                  [](AdMgr&, engine::Engine& e) { e.SetApplicationPaused(false); }},
                      RevenueCase{"Banner", "BANNER", &adstest::kBanner,
                                  [](const Settings& s) { return s.mediation.banner.revenue; },
                                  [](AdMgr& m, engine::Engine&) { m.SetOnBannerView(true); }},
                      RevenueCase{"MediumRectangle", "MREC", &adstest::kMrec,
                                  [](const Settings& s) { return s.mediation.mrec.revenue; },
                                  [](AdMgr& m, engine::Engine&) { m.SetOnMrec(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- One facade ---------------------------------------------------------------------------------------------------

TEST_F(AdMgrTest, LaterFacadeAndFallbackRemoveThemselvesAndLeaveTheFirstInCharge) {
    MakeAdServices();
    AdMgr* first = AdMgr::Instance().Get();
    GoogleAdmobManager* fallback = GoogleAdmobManager::Instance.Get();
    auto& second = engine::GameObject::Create("AdMgr 2");
    // Taken before the component is added, because the object is already gone when AddComponent
    // returns. From then on the plain reference must not be used, while the Ref can still tell
    // that its object is dead.
    engine::Ref<engine::GameObject> secondRef(second);
    second.AddComponent<AdMgr>();
    EXPECT_FALSE(secondRef.IsAlive()); // its whole object, at once
    auto& other = engine::GameObject::Create("GoogleAdmobManager 2");
    engine::Ref<GoogleAdmobManager> otherFallback(&other.AddComponent<GoogleAdmobManager>());
    EXPECT_FALSE(otherFallback.IsAlive()); // the component only
    EXPECT_TRUE(engine::Ref<engine::GameObject>(other).IsAlive());
    EXPECT_EQ(AdMgr::Instance().Get(), first);
    EXPECT_EQ(GoogleAdmobManager::Instance.Get(), fallback);

    WaitForFirstLoads();
    // Had the second facade begun its own set-up before removing itself, a second load line and a
    // second event would appear here.
    EXPECT_EQ(LogLines(engine::LogLevel::Info, "Loading interstitial ad."), 1u);
    EXPECT_EQ(SentEvents("Inter_ads_Show").size(), 1u);
}

} // namespace
