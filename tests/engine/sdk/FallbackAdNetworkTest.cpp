/*
 * Follows interstitial ads of the fallback network from load through show to close, failure or
 * destruction. The fixture's Load stores the answer in `ad` or `error`, Watch then turns the ad's
 * notifications into texts in `seen`, and the tests step time and compare those texts. Watch needs
 * a loaded ad, so it comes after Load, and before Show so that no notification is missed.
 * AdDisplay is asked as well, since the screen has a state of its own apart from the ad.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdk/AdDisplay.h"
#include "engine/sdk/FallbackAdNetwork.h"
#include "engine/sdk/Reachability.h"
#include "tests/engine/sdk/SdkTest.h"

using engine::sdk::AdDisplay;
using engine::sdk::AdValue;
using engine::sdk::FallbackAdNetwork;
using engine::sdk::NetworkAdError;
using engine::sdk::NetworkAdRequest;
using engine::sdk::NetworkInterstitialAd;
using engine::sdk::NetworkReachability;
using engine::sdk::Reachability;

namespace {

class FallbackAdNetworkTest : public sdktest::SdkTest {
protected:
    FallbackAdNetwork& Network() { return FallbackAdNetwork::Current(); }
    /// Loads and waits for the answer, keeping the ad or the error.
    void Load(const std::string& unit = "fallback-unit") {
        Network().LoadInterstitial(unit, NetworkAdRequest{},
                                   [this](std::unique_ptr<NetworkInterstitialAd> a, std::optional<NetworkAdError> e) {
                                       // Both members are overwritten by each answer, so a load
                                       // that fails also destroys an ad kept from an earlier load.
                                       ad = std::move(a);
                                       error = e;
                                       ++answers;
                                   });
        // The latency is read from the settings at this point, so a test that changes it before
        // calling Load still waits long enough.
        Seconds(Settings().secondNetwork.interstitial.loadLatency);
    }
    /// Records the ad's notifications as text.
    void Watch() {
        auto& ev = ad->Events();
        ev.paid.AddListener([this](const AdValue& v) {
            seen.push_back("paid:" + std::to_string(v.valueMicros) + ":" + v.currencyCode);
        });
        ev.impressionRecorded.AddListener([this] { seen.push_back("impression"); });
        ev.clicked.AddListener([this] { seen.push_back("clicked"); });
        ev.fullScreenOpened.AddListener([this] { seen.push_back("opened"); });
        ev.fullScreenClosed.AddListener([this] { seen.push_back("closed"); });
        ev.fullScreenFailed.AddListener([this](const NetworkAdError& e) { seen.push_back("failed:" + e.message); });
    }

    std::unique_ptr<NetworkInterstitialAd> ad;
    std::optional<NetworkAdError> error;
    // Counted, and not just flagged, so that a load answering twice would be noticed.
    int answers = 0;
    std::vector<std::string> seen;
};

TEST_F(FallbackAdNetworkTest, ALoadStartedBeforeInitialisationCompletesStillAnswersWithAnAd) {
    bool initialised = false;
    Network().Initialize([&] { initialised = true; });
    Network().LoadInterstitial("u", {}, [this](std::unique_ptr<NetworkInterstitialAd> a, auto e) {
        ad = std::move(a);
        error = e;
        ++answers;
    });
    EXPECT_FALSE(initialised);
    EXPECT_EQ(answers, 0);
    // The two latencies run side by side from the same moment: initialisation is done by 0.2 s,
    // while the load answers by 0.2 + 0.3 = 0.5 s.
    Seconds(0.2);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(answers, 0);
    Seconds(0.3);
    EXPECT_EQ(answers, 1);
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(error);
    EXPECT_TRUE(ad->CanShow());
    EXPECT_EQ(ad->AdUnitId(), "u");
    EXPECT_NE(ad->ResponseInfoText().find("AdUnit: u"), std::string::npos);
}

TEST_F(FallbackAdNetworkTest, ALoadThatDoesNotFillAnswersWithTheConfiguredErrorAndNoAd) {
    // With a fill rate of 0 no load can fill, which makes the configured error certain and not a
    // matter of chance.
    Settings().secondNetwork.interstitial.fillRate = 0;
    Settings().secondNetwork.interstitial.loadErrorCode = 9;
    Settings().secondNetwork.interstitial.loadErrorMessage = "Nothing to show.";
    Load();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(ad, nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ToString(), "Code: 9, Message: Nothing to show.");
}

TEST_F(FallbackAdNetworkTest, OfflineALoadFailsWithANetworkError) {
    Reachability::Current().Set(NetworkReachability::NotReachable);
    Load();
    EXPECT_EQ(ad, nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, FallbackAdNetwork::kErrorNetwork);
}

TEST_F(FallbackAdNetworkTest, AShownAdOpensRecordsItsImpressionPaysInMicroUnitsAndClosesByItself) {
    Settings().secondNetwork.interstitial.paidMicros = 5'000'000'123; // beyond 32 bits
    Settings().secondNetwork.interstitial.currency = "EUR";
    Settings().secondNetwork.interstitial.click = true;
    Load();
    ASSERT_NE(ad, nullptr);
    Watch();
    ad->Show();
    // Show reports nothing inside the call, yet the ad is used up at once; the notifications
    // follow in the next frame.
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(ad->CanShow());
    Frames(1);
    // An amount cut to 32 bits would read 705032827 here, which is 5000000123 - 4294967296.
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid:5000000123:EUR"}));
    Seconds(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid:5000000123:EUR", "clicked", "closed"}));
    EXPECT_FALSE(AdDisplay::Current().IsShowing());
}

TEST_F(FallbackAdNetworkTest, AnAdShowsOnceAndThenFailsToShow) {
    Load();
    Watch();
    ad->Show();
    // Waits until the first show has closed, so the second is refused because the ad is used up
    // and not because the screen is taken.
    Seconds(2.1);
    ad->Show();
    Frames(1);
    // Only the last text is compared, as the first show has already left its own texts in `seen`.
    EXPECT_EQ(seen.back(), "failed:The ad has already been shown.");
}

TEST_F(FallbackAdNetworkTest, AFailToDisplaySettingUsesTheAdUpAndReportsTheFailure) {
    Settings().secondNetwork.interstitial.failToDisplay = true;
    Load();
    Watch();
    ad->Show();
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed:The ad failed to show."}));
    EXPECT_FALSE(ad->CanShow());
    EXPECT_FALSE(AdDisplay::Current().IsShowing());
}

TEST_F(FallbackAdNetworkTest, ADestroyedAdIsSilentAndCannotShow) {
    Load();
    Watch();
    ad->Show();
    // One frame lets the opening notifications arrive, so that silence after Destroy can be told
    // from an ad that never spoke.
    Frames(1);
    ad->Destroy();
    EXPECT_TRUE(ad->IsDestroyed());
    // The network stops counting the ad on Destroy, although the test still owns the object.
    EXPECT_EQ(Network().LiveAds(), 0u);
    Seconds(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid:2500:USD"})); // no "closed"
    ad.reset();
    EXPECT_FALSE(AdDisplay::Current().IsShowing()); // the screen itself was still closed by the player
}

TEST_F(FallbackAdNetworkTest, AnAdKeptPastItsEngineCanNoLongerShowAndIsSafeToDrop) {
    engine::Engine::Options other = options;
    std::unique_ptr<NetworkInterstitialAd> kept;
    {
        // While `inner` lives, Current() leads to its network: the load below is answered by
        // frames that only `inner` runs.
        engine::Engine inner(other);
        FallbackAdNetwork::Current().LoadInterstitial(
            "u", {}, [&](std::unique_ptr<NetworkInterstitialAd> a, auto) { kept = std::move(a); });
        // 30 frames of 1/60 s are the 0.5 s a load takes by default.
        inner.RunFrames(30);
        ASSERT_NE(kept, nullptr);
        EXPECT_TRUE(kept->CanShow());
    }
    EXPECT_FALSE(kept->CanShow());
    // These two calls have no expectation of their own. They pass by not reaching into the engine
    // that was destroyed at the end of the block, both when showing and when the ad is deleted.
    kept->Show();
    kept.reset();
}

} // namespace
