/*
 * Tests loading, showing, paying, rewarding and closing across the mediation SDK's five ad
 * formats. The fixture initialises the SDK and attaches a recorder to each format, so a test sets
 * outcomes in Settings(), makes calls, steps frames and compares the recorded texts. Full-screen
 * ads go through Load, IsReady and Show and share one screen, which AdDisplay tracks and can close
 * in the player's place. Banner formats are created once and then shown or hidden. Notifications
 * arrive in later frames and not inside the calls, hence the Frames or Seconds before most checks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/base/Random.h"
#include "engine/sdk/AdDisplay.h"
#include "engine/sdk/MediationSdk.h"
#include "engine/sdk/Reachability.h"
#include "tests/engine/sdk/SdkTest.h"

using engine::sdk::AdDisplay;
using engine::sdk::BannerPosition;
using engine::sdk::MediationAdEvents;
using engine::sdk::MediationAdFormat;
using engine::sdk::MediationAdInfo;
using engine::sdk::MediationError;
using engine::sdk::MediationErrorCode;
using engine::sdk::MediationReward;
using engine::sdk::MediationSdk;
using engine::sdk::NetworkReachability;
using engine::sdk::Reachability;

namespace {

const std::string kUnit = "unit-1";

/// Writes every notification of one format as text, e.g. "loaded", "loadFailed:NoFill", "reward:coins:3".
void Record(MediationAdEvents& events, std::vector<std::string>& out) {
    // The listeners keep a reference to `out`, so the vector has to stay where it is for as long
    // as frames may still deliver notifications.
    events.loaded.AddListener([&out](const MediationAdInfo&) { out.push_back("loaded"); });
    events.loadFailed.AddListener([&out](const MediationError& e) { out.push_back("loadFailed:" + e.CodeName()); });
    events.displayed.AddListener([&out](const MediationAdInfo&) { out.push_back("displayed"); });
    events.displayFailed.AddListener(
        [&out](const MediationError& e) { out.push_back("displayFailed:" + e.CodeName()); });
    events.clicked.AddListener([&out](const MediationAdInfo&) { out.push_back("clicked"); });
    events.hidden.AddListener([&out](const MediationAdInfo&) { out.push_back("hidden"); });
    events.rewardReceived.AddListener(
        [&out](const MediationReward& r) { out.push_back("reward:" + r.label + ":" + std::to_string(r.amount)); });
    events.revenuePaid.AddListener([&out](const MediationAdInfo&) { out.push_back("revenue"); });
}

// Starts each test with an initialised SDK and empty records. After Restart a test has to
// initialise again, and to record again if it wants the new SDK's notifications.
class MediationSdkTest : public sdktest::SdkTest {
protected:
    MediationSdkTest() {
        Sdk().SetSdkKey("test-sdk-key-0123456789abcdef");
        Sdk().InitializeSdk();
        // Initialisation answers only through the frame loop; without this wait the loads in the
        // tests would fail with NotInitialized.
        Seconds(Settings().mediation.initLatency);
        for (auto f : {MediationAdFormat::AppOpen, MediationAdFormat::Interstitial, MediationAdFormat::Rewarded,
                       MediationAdFormat::Banner, MediationAdFormat::MRec}) {
            // The format's enum value is the index into `seen`, so the values must stay within 0
            // to 4; a further format needs a larger array.
            Record(Sdk().Events(f), seen[static_cast<int>(f)]);
        }
    }
    MediationSdk& Sdk() { return MediationSdk::Current(); }
    std::vector<std::string>& Seen(MediationAdFormat f) { return seen[static_cast<int>(f)]; }
    /// Loads a full-screen ad and waits until it answers.
    void LoadAndWait(MediationAdFormat f, const std::string& unit = kUnit) {
        Sdk().Load(f, unit);
        // 0.5 s is 30 frames, the default load latency. The wait is fixed, so a test that
        // configures a longer latency cannot rely on this helper.
        Seconds(0.5);
    }

    std::vector<std::string> seen[5];
};

TEST_F(MediationSdkTest, InitialisationAnswersAfterItsLatencyNeverInsideTheCall) {
    // Drops the SDK the fixture has already initialised, so that the whole initialisation can be
    // watched from its start.
    Restart();
    bool initialised = false;
    MediationSdk::Current().Initialized().AddListener(
        [&](const MediationSdk::Configuration& c) { initialised = c.isSuccessfullyInitialized; });
    MediationSdk::Current().InitializeSdk();
    EXPECT_FALSE(initialised);
    Frames(11); // 0.2 s is 12 frames
    EXPECT_FALSE(initialised);
    EXPECT_FALSE(MediationSdk::Current().IsInitialized());
    Frames(1);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(MediationSdk::Current().IsInitialized());
}

// Runs its tests once for each of the three full-screen formats, which are expected to behave
// alike apart from the reward.
class FullScreenFormat : public MediationSdkTest, public ::testing::WithParamInterface<MediationAdFormat> {};

TEST_P(FullScreenFormat, LoadsAfterTheLatencyShowsAndClosesByItselfAfterTheConfiguredSeconds) {
    const MediationAdFormat f = GetParam();
    Sdk().Load(f, kUnit);
    // One frame short of the 30 that make 0.5 s, to catch a load that answers too early.
    Frames(29);
    EXPECT_FALSE(Sdk().IsReady(f, kUnit));
    EXPECT_TRUE(Seen(f).empty());
    Frames(1);
    EXPECT_TRUE(Sdk().IsReady(f, kUnit));
    EXPECT_EQ(Seen(f), (std::vector<std::string>{"loaded"}));

    Sdk().Show(f, kUnit);
    EXPECT_FALSE(Sdk().IsReady(f, kUnit)); // used up at once
    EXPECT_EQ(Seen(f).size(), 1u);         // nothing inside the call
    EXPECT_TRUE(AdDisplay::Current().IsShowing());
    Frames(1);
    EXPECT_EQ(Seen(f), (std::vector<std::string>{"loaded", "displayed", "revenue"}));
    Seconds(2.0);
    EXPECT_FALSE(AdDisplay::Current().IsShowing());
    std::vector<std::string> expected{"loaded", "displayed", "revenue", "hidden"};
    if (f == MediationAdFormat::Rewarded) {
        // end() - 1 points at "hidden", so the reward is expected after the revenue and before the
        // ad closes. The text holds the default label "reward" and the default amount 1.
        expected.insert(expected.end() - 1, "reward:reward:1");
    }
    EXPECT_EQ(Seen(f), expected);
}

TEST_P(FullScreenFormat, ShowingWhatIsNotLoadedFailsToDisplay) {
    Sdk().Show(GetParam(), kUnit);
    // The refusal is a notification like the others and needs a frame to arrive.
    Frames(1);
    EXPECT_EQ(Seen(GetParam()), (std::vector<std::string>{"displayFailed:AdNotReady"}));
    EXPECT_FALSE(AdDisplay::Current().IsShowing());
}

INSTANTIATE_TEST_SUITE_P(Formats, FullScreenFormat,
                         ::testing::Values(MediationAdFormat::AppOpen, MediationAdFormat::Interstitial,
                                           MediationAdFormat::Rewarded),
                         [](const auto& info) { return std::string(engine::sdk::ToString(info.param)); });

TEST_F(MediationSdkTest, RevenueAndEveryOtherNotificationCarryTheAdInformation) {
    Settings().mediation.networkName = "Acme";
    Settings().mediation.interstitial.revenue = 0.042;
    std::vector<MediationAdInfo> infos;
    // Added beside the fixture's recorder, which keeps only texts; here the whole ad information
    // is needed.
    Sdk().Interstitial().revenuePaid.AddListener([&](const MediationAdInfo& i) { infos.push_back(i); });
    Sdk().Interstitial().hidden.AddListener([&](const MediationAdInfo& i) { infos.push_back(i); });
    LoadAndWait(MediationAdFormat::Interstitial);
    Sdk().ShowInterstitial(kUnit, "home_screen");
    Seconds(2.1);
    // One revenue and one hidden notification, both from the same show.
    ASSERT_EQ(infos.size(), 2u);
    for (const auto& info : infos) {
        EXPECT_EQ(info.adUnitIdentifier, kUnit);
        EXPECT_EQ(info.adFormat, "INTER");
        EXPECT_EQ(info.networkName, "Acme");
        EXPECT_EQ(info.placement, "home_screen");
        // Exact comparison of doubles works because the configured revenue is handed through
        // without arithmetic.
        EXPECT_EQ(info.revenue, 0.042);
    }
}

TEST_F(MediationSdkTest, NeverFillReportsTheConfiguredErrorCodeAndItsName) {
    Settings().mediation.interstitial.fillRate = 0;
    LoadAndWait(MediationAdFormat::Interstitial);
    // The first load used the default code. This one has a name that is reported in its place,
    // while 777 below has none and appears as the bare number.
    Settings().mediation.interstitial.loadErrorCode = -1001;
    LoadAndWait(MediationAdFormat::Interstitial);
    Settings().mediation.interstitial.loadErrorCode = 777;
    LoadAndWait(MediationAdFormat::Interstitial);
    EXPECT_EQ(Seen(MediationAdFormat::Interstitial),
              (std::vector<std::string>{"loadFailed:NoFill", "loadFailed:NetworkTimeout", "loadFailed:777"}));
    EXPECT_FALSE(Sdk().IsInterstitialReady(kUnit));
}

TEST_F(MediationSdkTest, OfflineEveryLoadFailsWithNoNetworkAndOnlineAgainItFills) {
    Reachability::Current().Set(NetworkReachability::NotReachable);
    LoadAndWait(MediationAdFormat::Rewarded);
    // A carrier connection counts as online, just as any reachable network would for a load.
    Reachability::Current().Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    LoadAndWait(MediationAdFormat::Rewarded);
    EXPECT_EQ(Seen(MediationAdFormat::Rewarded), (std::vector<std::string>{"loadFailed:NoNetwork", "loaded"}));
}

TEST_F(MediationSdkTest, LoadsBeforeInitialisationFailAndAnEmptyUnitIsRefused) {
    LoadAndWait(MediationAdFormat::AppOpen, "");
    EXPECT_EQ(Seen(MediationAdFormat::AppOpen), (std::vector<std::string>{"loadFailed:InvalidAdUnit"}));
    Restart();
    std::vector<std::string> early;
    // The fixture's listeners belonged to the SDK before the restart, so a new recorder is
    // attached. InitializeSdk is left out on purpose, which is what the load then reports.
    Record(MediationSdk::Current().AppOpen(), early);
    MediationSdk::Current().LoadAppOpenAd(kUnit);
    Seconds(0.5);
    EXPECT_EQ(early, (std::vector<std::string>{"loadFailed:NotInitialized"}));
}

TEST_F(MediationSdkTest, BannerFormatsCannotBeLoadedOrShownAsFullScreenAds) {
    // A wrong format is a mistake in the calling code, so it throws at once instead of being
    // reported through a notification.
    EXPECT_THROW(Sdk().Load(MediationAdFormat::Banner, kUnit), engine::ArgumentException);
    EXPECT_THROW(Sdk().Show(MediationAdFormat::MRec, kUnit), engine::ArgumentException);
}

TEST_F(MediationSdkTest, AFillRateDrawsFromASeededStreamOfItsOwn) {
    // Plays 24 loads at a fill rate of one half and returns one letter per load, for example
    // "F-FF". The rate is set inside so that the run before and the run after Restart both use it.
    auto pattern = [this] {
        Settings().mediation.interstitial.fillRate = 0.5;
        std::string out;
        for (int i = 0; i < 24; ++i) {
            // Fetched anew in each round, since this lambda also runs after Restart, when an
            // earlier reference would point to an SDK that is gone.
            MediationSdk& sdk = MediationSdk::Current();
            sdk.LoadInterstitial(kUnit);
            Seconds(0.5);
            out += sdk.IsInterstitialReady(kUnit) ? 'F' : '-';
            // A filled ad is shown to use it up. Left loaded, it would still be ready in the next
            // round and give an 'F' whatever that round drew.
            if (sdk.IsInterstitialReady(kUnit)) {
                sdk.ShowInterstitial(kUnit);
                Seconds(2.1);
            }
        }
        return out;
    };
    const std::string first = pattern();
    // Both letters must occur; a pattern of one letter would also repeat after a restart and so
    // prove nothing about the draws.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
    // The game's stream is untouched: its first draw is the one a fresh stream of the seed gives.
    engine::Random fresh(options.seed);
    EXPECT_EQ(Eng().GetRandom().NextUInt32(), fresh.NextUInt32());

    Restart();
    MediationSdk::Current().InitializeSdk();
    Seconds(0.2);
    // The restart uses the same seed, so the SDK's own stream begins again and gives the same 24
    // results.
    EXPECT_EQ(pattern(), first);
}

TEST_F(MediationSdkTest, AnAdThatFailsToDisplayIsUsedUpAndReportsDisplayFailed) {
    Settings().mediation.interstitial.failToDisplay = true;
    LoadAndWait(MediationAdFormat::Interstitial);
    Sdk().ShowInterstitial(kUnit);
    Frames(1);
    EXPECT_EQ(Seen(MediationAdFormat::Interstitial),
              (std::vector<std::string>{"loaded", "displayFailed:DisplayFailed"}));
    // A display failure costs the ad, unlike a show refused because another ad holds the screen.
    EXPECT_FALSE(Sdk().IsInterstitialReady(kUnit));
    EXPECT_FALSE(AdDisplay::Current().IsShowing());
}

TEST_F(MediationSdkTest, ARewardedAdClosedBeforeItsEndGivesNoReward) {
    // The ad still pays and closes on its own; only the reward is missing from the texts.
    Settings().mediation.rewarded.closeWithoutReward = true;
    LoadAndWait(MediationAdFormat::Rewarded);
    Sdk().ShowRewardedAd(kUnit);
    Seconds(2.1);
    EXPECT_EQ(Seen(MediationAdFormat::Rewarded),
              (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden"}));
}

TEST_F(MediationSdkTest, ARewardedAdGivesItsRewardOnlyWhenThePresenterReportsItWatchedToTheEnd) {
    // The ad now stays open until the test closes it, which lets the test act as the presenter
    // through AdDisplay.
    Settings().mediation.rewarded.neverClose = true;
    Settings().mediation.rewarded.rewardLabel = "coins";
    Settings().mediation.rewarded.rewardAmount = 3;
    AdDisplay& display = AdDisplay::Current();

    LoadAndWait(MediationAdFormat::Rewarded);
    Sdk().ShowRewardedAd(kUnit);
    // Far longer than the 2 s a show normally lasts: time alone must not earn the reward here.
    Seconds(10);
    display.Close(display.ShowingId()); // the player leaves early
    Frames(1);
    LoadAndWait(MediationAdFormat::Rewarded);
    Sdk().ShowRewardedAd(kUnit);
    Frames(1);
    // Read after the second show has started, because the calls below name one particular showing
    // by its id.
    const uint64_t id = display.ShowingId();
    display.CompleteReward(id);
    display.CompleteReward(id); // once only
    display.Close(id);
    // Close only queues the hidden notification; this frame delivers it.
    Frames(1);
    EXPECT_EQ(Seen(MediationAdFormat::Rewarded),
              (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden", "loaded", "displayed", "revenue",
                                        "reward:coins:3", "hidden"}));
}

TEST_F(MediationSdkTest, AnAdThatNeverClosesKeepsTheScreenAndOtherShowsFailUntilItCloses) {
    Settings().mediation.interstitial.neverClose = true;
    LoadAndWait(MediationAdFormat::Interstitial);
    // Both ads are loaded before either is shown, so the later refusal is about the screen and not
    // about a missing ad.
    LoadAndWait(MediationAdFormat::AppOpen);
    Sdk().ShowInterstitial(kUnit);
    // The 2 s after which an ad otherwise closes pass 30 times over without effect.
    Seconds(60);
    EXPECT_TRUE(AdDisplay::Current().IsShowing());
    Sdk().ShowAppOpenAd(kUnit);
    Frames(1);
    EXPECT_EQ(Seen(MediationAdFormat::AppOpen), (std::vector<std::string>{"loaded", "displayFailed:AlreadyShowing"}));
    EXPECT_TRUE(Sdk().IsAppOpenAdReady(kUnit)); // a refused show keeps the ad
    AdDisplay::Current().Close(AdDisplay::Current().ShowingId());
    Frames(1);
    EXPECT_EQ(Seen(MediationAdFormat::Interstitial).back(), "hidden");
}

TEST_F(MediationSdkTest, AClickingPlayerClicksOnceAfterTheAdIsDisplayed) {
    // The click falls between the display and the close, and comes once for the whole show.
    Settings().mediation.interstitial.click = true;
    LoadAndWait(MediationAdFormat::Interstitial);
    Sdk().ShowInterstitial(kUnit);
    Seconds(2.1);
    EXPECT_EQ(Seen(MediationAdFormat::Interstitial),
              (std::vector<std::string>{"loaded", "displayed", "revenue", "clicked", "hidden"}));
}

TEST_F(MediationSdkTest, ABannerIsCreatedHiddenAndPaysAtEachImpressionOnceLoaded) {
    // Creating a banner also starts its load; there is no separate load call, and Load refuses
    // this format.
    Sdk().CreateBanner(kUnit, BannerPosition::BottomCenter);
    Sdk().SetBannerExtraParameter(kUnit, "adaptive_banner", "true");
    Sdk().SetBannerBackgroundColor(kUnit, engine::Color(0, 0, 0, 0));
    Sdk().ShowBanner(kUnit); // before it loads: the impression waits for the load
    const auto* banner = Sdk().FindViewAd(MediationAdFormat::Banner, kUnit);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position, BannerPosition::BottomCenter);
    EXPECT_EQ(banner->extraParameters.at("adaptive_banner"), "true");
    EXPECT_EQ(banner->backgroundColor, engine::Color(0, 0, 0, 0));
    EXPECT_TRUE(banner->shown);
    EXPECT_FALSE(banner->loaded);
    Seconds(0.5);
    Frames(1);
    EXPECT_TRUE(Sdk().FindViewAd(MediationAdFormat::Banner, kUnit)->loaded);
    // A single revenue although the banner was shown before it had loaded: the impression is
    // counted once there is something to see.
    EXPECT_EQ(Seen(MediationAdFormat::Banner), (std::vector<std::string>{"loaded", "revenue"}));

    Sdk().ShowBanner(kUnit); // already on screen: no new impression
    Sdk().HideBanner(kUnit);
    EXPECT_FALSE(Sdk().FindViewAd(MediationAdFormat::Banner, kUnit)->shown);
    Sdk().ShowBanner(kUnit);
    Frames(1);
    // Two payments from three ShowBanner calls: the first show, none for the repeated one, and one
    // for the show after HideBanner.
    EXPECT_EQ(Seen(MediationAdFormat::Banner), (std::vector<std::string>{"loaded", "revenue", "revenue"}));
    // The calls on the same unit all worked on one entry and added no second banner.
    EXPECT_EQ(Sdk().ViewAds().size(), 1u);
}

TEST_F(MediationSdkTest, AMediumRectangleSitsAtItsPointInDensityIndependentUnitsAndReportsItsLoad) {
    Settings().mediation.mrec.click = true;
    Sdk().CreateMRec("mrec", 180, 50);
    // The load finishes before the show here, the reverse of the banner test, so the impression
    // comes from the show itself.
    Seconds(0.5);
    Sdk().ShowMRec("mrec");
    Frames(1);
    const auto* mrec = Sdk().FindViewAd(MediationAdFormat::MRec, "mrec");
    ASSERT_NE(mrec, nullptr);
    // The point is kept as given. Multiplied by the default density of 3 it would read 540, 150.
    EXPECT_EQ(mrec->pointDp, engine::Vector2(180, 50));
    EXPECT_EQ(Seen(MediationAdFormat::MRec), (std::vector<std::string>{"loaded", "revenue", "clicked"}));
    Sdk().HideMRec("absent"); // hiding what was never created is harmless
    Sdk().DestroyMRec("mrec");
    // Looked up again instead of reading `mrec`, since the entry it pointed to has been destroyed.
    EXPECT_EQ(Sdk().FindViewAd(MediationAdFormat::MRec, "mrec"), nullptr);
}

TEST_F(MediationSdkTest, ABannerThatFailsToLoadReportsTheErrorCodeName) {
    Reachability::Current().Set(NetworkReachability::NotReachable);
    Sdk().CreateBanner(kUnit, BannerPosition::BottomCenter);
    Sdk().ShowBanner(kUnit);
    Seconds(1);
    // In 1 s, twice the load latency, there is one failure and no revenue, even though the banner
    // was asked to show.
    EXPECT_EQ(Seen(MediationAdFormat::Banner), (std::vector<std::string>{"loadFailed:NoNetwork"}));
    // A failed load leaves the banner in place, so it can still be found and is merely not loaded.
    EXPECT_FALSE(Sdk().FindViewAd(MediationAdFormat::Banner, kUnit)->loaded);
}

TEST_F(MediationSdkTest, TheScreenDensityComesFromTheSettings) {
    EXPECT_FLOAT_EQ(Sdk().ScreenDensity(), 3.0f);
    Settings().mediation.screenDensity = 2.625;
    // The changed setting takes effect without a restart, as the density is read at the time of
    // the call.
    EXPECT_FLOAT_EQ(Sdk().ScreenDensity(), 2.625f);
}

} // namespace
