/*
 * Drives placeholder ads and checks their countdowns, pointer handling, callbacks, placement and
 * pixels. Once AdPlaceholders is installed as the presenter, a full-screen ad goes to AdDisplay
 * with callbacks that count rewards and closes; Frames moves its countdown on and a tap on the
 * close button ends it. The countdowns rest on 60 frames to the second, so a 3 second ad runs out
 * at frame 180. Two tests go through MediationSdk instead, where an ad has to be loaded over some
 * frames before it can appear. The placement cases work on plain values and need no scene.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/render/AdPlaceholders.h"
#include "engine/sdk/AdDisplay.h"
#include "engine/sdk/MediationSdk.h"
#include "engine/sdk/TimedAdPresenter.h"
#include "engine/sdk/ViewAdState.h"
#include "engine/ui/Screen.h"
#include "tests/engine/render/scene/SceneFixture.h"

namespace {

using namespace engine;
using namespace scenetest;

class AdPlaceholderTest : public SceneTest {
protected:
    AdPlaceholderTest() : ads(Eng().GetService<AdPlaceholders>()), display(sdk::AdDisplay::Current()) {
        ads.Install();
        // Countdowns step hundreds of frames; only the checks that look at pixels draw.
        renderer->SetAutoRender(false);
    }
    // Steps some frames after asking for initialisation, so that callers start creating and
    // loading ads on an SDK that has had time to start.
    sdk::MediationSdk& Mediation() {
        auto& mediation = sdk::MediationSdk::Current();
        mediation.InitializeSdk();
        Frames(15);
        return mediation;
    }
    // Presents an ad directly, without the SDK, and returns the id that AdDisplay reports while it
    // is showing. The one duration serves both kinds: a rewarded ad pays out when it ends, an
    // interstitial gets its close button then.
    uint64_t Show(bool rewarded, double seconds = 3) {
        sdk::AdPresentation ad;
        ad.format = rewarded ? "REWARDED" : "INTER";
        ad.networkName = "SimulatedNetwork";
        ad.rewarded = rewarded;
        ad.closeAfterSeconds = seconds;
        sdk::AdDisplay::Callbacks callbacks;
        callbacks.rewardCompleted = [this] { ++rewards; };
        callbacks.closed = [this] { ++closes; };
        return display.Present(ad, callbacks);
    }
    // Expects both halves of the tap to be taken, so it fits only while an ad is up. After a
    // close, tests call PointerDown alone and expect false.
    void Tap(Vector2 p) {
        EXPECT_TRUE(ads.PointerDown(p));
        EXPECT_TRUE(ads.PointerUp(p));
    }
    Vector2 CloseButton() const { return ads.CloseButtonRect().center(); }

    AdPlaceholders& ads;
    sdk::AdDisplay& display;
    int rewards = 0;
    int closes = 0;
};

// A separate fixture because the constructor of AdPlaceholderTest installs the placeholders, which
// would hide the presenter that is in place before that.
class HeadlessAdsTest : public SceneTest {};

TEST_F(HeadlessAdsTest, HeadlessAdsKeepTheTimedPresenterWhileThePlaceholdersAreNotInstalled) {
    ASSERT_NE(Eng().FindService<AdPlaceholders>(), nullptr) << "the scene renderer draws view ads";
    EXPECT_NE(dynamic_cast<sdk::TimedAdPresenter*>(&sdk::AdDisplay::Current().Presenter()), nullptr);
    AdPlaceholders::Current().Install();
    EXPECT_EQ(dynamic_cast<sdk::TimedAdPresenter*>(&sdk::AdDisplay::Current().Presenter()), nullptr);
}

TEST_F(AdPlaceholderTest, ARewardedAdRewardsOnlyWhenItsCountdownEnds) {
    Show(true);
    Frames(60);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_EQ(ads.CountdownText(), "Reward in 2 s");
    EXPECT_TRUE(ads.CloseButtonVisible()) << "a rewarded ad may be left early";
    EXPECT_EQ(rewards, 0);
    // 60 + 119 = 179 frames, one short of the 180 that make 3 seconds.
    Frames(119);
    EXPECT_EQ(rewards, 0) << "one frame before the end";
    Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads.CountdownText(), "Reward earned");
    Frames(60);
    EXPECT_EQ(rewards, 1) << "once";
    EXPECT_TRUE(display.IsShowing()) << "the player closes it";

    Tap(CloseButton());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(display.IsShowing());
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_FALSE(ads.TakesPointer());
}

TEST_F(AdPlaceholderTest, ClosingARewardedAdEarlyGivesNoReward) {
    Show(true);
    Frames(30);
    Tap(CloseButton());
    EXPECT_EQ(closes, 1);
    // Runs well past frame 180, where the reward would have come had the countdown gone on after
    // the close.
    Frames(300);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdPlaceholderTest, AnInterstitialShowsItsCloseButtonAfterTheCountdownAndTakesThePointer) {
    const uint64_t id = Show(false, 2);
    EXPECT_TRUE(ads.TakesPointer());
    EXPECT_FALSE(ads.CloseButtonVisible());
    EXPECT_EQ(ads.CountdownText(), "Close in 2 s");
    // The button's rectangle can be asked for before the button is visible. The tap is swallowed
    // by the ad but must not close it.
    Tap(CloseButton());
    EXPECT_EQ(display.ShowingId(), id) << "no button yet";
    Frames(120);
    EXPECT_TRUE(ads.CloseButtonVisible());
    EXPECT_EQ(rewards, 0);

    // A press that starts beside the button, or ends beside it, does not close.
    Tap({10, 10});
    EXPECT_TRUE(ads.PointerDown({10, 10}));
    EXPECT_TRUE(ads.PointerUp(CloseButton()));
    EXPECT_TRUE(ads.PointerDown(CloseButton()));
    EXPECT_TRUE(ads.PointerUp({10, 10}));
    EXPECT_EQ(closes, 0);
    Tap(CloseButton());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ads.PointerDown(CloseButton())) << "the pointer is the game's again";
}

TEST_F(AdPlaceholderTest, TheFullScreenPlaceholderCoversTheFrameWhileShown) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeGraphicAt("White", canvas.GetTransform(), {0, 0, 1080, 1920}, kWhite);
    // Auto-render is off in this fixture, so each look at pixels needs its own Draw.
    EXPECT_EQ(Draw().GetPixel(20, 20), kWhite);
    Show(false, 1);
    // The white behind must turn dark while the frame itself stays opaque, hence a limit on red
    // and an exact alpha.
    const Color32 dimmed = Draw().GetPixel(20, 20);
    EXPECT_LT(dimmed.r, 60);
    EXPECT_EQ(dimmed.a, 255);
    Frames(60);
    const Rect button = ads.CloseButtonRect();
    // Samples two pixels in from the button's corner, once the 1 second countdown has made the
    // button visible, and compares with the dimmed colour found elsewhere.
    EXPECT_NE(Draw().GetPixel(static_cast<int>(button.x) + 2, static_cast<int>(button.y) + 2), dimmed)
        << "the close button is drawn";
    Tap(CloseButton());
    EXPECT_EQ(Draw().GetPixel(20, 20), kWhite);
}

TEST_F(AdPlaceholderTest, AShownRewardedAdOfTheSdkRewardsAfterItsCountdown) {
    auto& mediation = Mediation();
    int received = 0, hidden = 0;
    mediation.Rewarded().rewardReceived.AddListener([&](const sdk::MediationReward&) { ++received; });
    mediation.Rewarded().hidden.AddListener([&](const sdk::MediationAdInfo&) { ++hidden; });
    mediation.LoadRewardedAd("rewarded-unit");
    Frames(40);
    // Stops the test here if loading did not finish, since the counts below mean nothing without a
    // shown ad.
    ASSERT_TRUE(mediation.IsRewardedAdReady("rewarded-unit"));
    mediation.ShowRewardedAd("rewarded-unit");
    Frames(60);
    EXPECT_EQ(received, 0);
    // The countdown of an SDK ad is not set here, so the checks only bracket it: no reward after
    // 60 frames, exactly one after 140.
    Frames(80);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(hidden, 0) << "the window's ad waits for the player";
    Tap(CloseButton());
    // The hidden event is looked for one frame after the tap, not straight after it.
    Frames(1);
    EXPECT_EQ(hidden, 1);
}

// One placement case. The point is in dp from the top left, while the safe area and the expected
// rectangle are in pixels with y counted up from the bottom. A point left at zero lets the
// position decide.
struct ViewCase {
    const char* name;
    sdk::MediationAdFormat format;
    sdk::BannerPosition position;
    Vector2 pointDp;
    bool adaptive;
    Rect safeArea;
    Rect pixels;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ViewCase. Failures then show the case name instead of raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}
class ViewAdPlacement : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewAdPlacement, ViewAdsSitWhereTheSdkPutThemInPixels) {
    const ViewCase& c = GetParam();
    sdk::ViewAdState view;
    view.format = c.format;
    view.position = c.position;
    view.pointDp = c.pointDp;
    // The parameter is added only for adaptive cases, so the others also cover a view that lacks
    // the key.
    if (c.adaptive) {
        view.extraParameters["adaptive_banner"] = "true";
    }
    // The density is 3 pixels per dp on a 1080 by 1920 screen.
    EXPECT_EQ(AdPlaceholders::ViewAdRect(view, 3, {1080, 1920}, c.safeArea), c.pixels);
}

// The plain banner is 960 by 150 pixels: centred it starts at (1080 - 960) / 2 = 60, at the top
// right at x = 1080 - 960 = 120 and y = 1920 - 150 = 1770. The adaptive one takes the full safe
// width and sits on its lower edge at 90. For the MRec the point overrides the position: x = 30 *
// 3 = 90 and y = 1920 - 100 * 3 - 750 = 870. Case names become test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Views, ViewAdPlacement,
                         ::testing::Values(ViewCase{"BannerBottomCentre",
                                                    sdk::MediationAdFormat::Banner,
                                                    sdk::BannerPosition::BottomCenter,
                                                    {},
                                                    false,
                                                    {0, 0, 1080, 1920},
                                                    {60, 0, 960, 150}},
                                           ViewCase{"AdaptiveBannerSpansTheSafeArea",
                                                    sdk::MediationAdFormat::Banner,
                                                    sdk::BannerPosition::BottomCenter,
                                                    {},
                                                    true,
                                                    {0, 90, 1080, 1700},
                                                    {0, 90, 1080, 150}},
                                           ViewCase{"BannerTopRight",
                                                    sdk::MediationAdFormat::Banner,
                                                    sdk::BannerPosition::TopRight,
                                                    {},
                                                    false,
                                                    {0, 0, 1080, 1920},
                                                    {120, 1770, 960, 150}},
                                           ViewCase{"MRecAtAPointFromTheTopLeft",
                                                    sdk::MediationAdFormat::MRec,
                                                    sdk::BannerPosition::BottomCenter,
                                                    {30, 100},
                                                    false,
                                                    {0, 0, 1080, 1920},
                                                    {90, 870, 900, 750}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdPlaceholderTest, ALoadedShownBannerIsDrawnAtTheBottomCentre) {
    auto& mediation = Mediation();
    mediation.CreateBanner("banner-unit", sdk::BannerPosition::BottomCenter);
    // Showing before the load has finished is allowed: nothing is drawn yet, and the banner
    // appears later without a second call.
    mediation.ShowBanner("banner-unit");
    EXPECT_EQ(Draw().GetPixel(70, 20), kBackground) << "not loaded yet";
    Frames(40);
    // With the banner at x 60 to 1020 and y 0 to 150, as in the first placement case, x = 70 lies
    // just inside it, x = 50 in the strip beside it and y = 160 just above it.
    EXPECT_EQ(Draw().GetPixel(70, 20), Color32::FromColor({0.86f, 0.87f, 0.9f, 1}));
    EXPECT_EQ(Pixel(50, 20), Color32(0, 0, 0, 255)) << "the banner's background colour spans the width";
    EXPECT_EQ(Pixel(70, 160), kBackground);
    // A background with alpha 0 must let the scene show through beside the banner.
    mediation.SetBannerBackgroundColor("banner-unit", {0, 0, 0, 0});
    EXPECT_EQ(Draw().GetPixel(50, 20), kBackground);
    mediation.HideBanner("banner-unit");
    EXPECT_EQ(Draw().GetPixel(70, 20), kBackground);
}

} // namespace
