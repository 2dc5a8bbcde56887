/*
 * Plays the daily reward popup in the real home scene across simulated days, restarts, a clock set
 * back and a failed ad. The clock is overridden, so a test moves the date itself and then reloads
 * the scene or restarts the game to let a new manager work out the day. The helpers read the
 * cards' looks, the coin balance and the stored preferences, so each claim is checked both on
 * screen and in the saved state. The popup has to be open before a card is read or tapped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/ui/HomeScene/DailyRewardButton.h"
#include "game/ui/HomeScene/DailyRewardManager.h"
#include "tests/game/scenario/GameFixture.h"

namespace {

using Dev::Scripts::UI::HomeScene::DailyRewardButton;
using Dev::Scripts::UI::HomeScene::DailyRewardManager;
using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;

class DailyRewardScenarioTest : public gametest::GameTest {
protected:
    // The overridden time stands still while frames run: the claim stamp checked later is exactly
    // 10:00:00, although seconds of play have passed.
    void SetUp() override { Clock::SetNowOverride(DateTime(2027, 3, 1, 10, 0, 0)); }
    void TearDown() override {
        // The engine is torn down under the test's date, and only then is the override removed so
        // that it cannot leak into the next test.
        GameTest::TearDown();
        Clock::ClearOverride();
    }
    /// The home scene after a first story play, with the daily popup open.
    void BootHome() {
        Boot();
        // A start with this flag false leads to the home scene, so it is set after one boot and
        // the game is started again on the same data.
        Asset<Sorvane::Variables::BooleanVariable>(content::assets::kFirstPlay).SetValue(false);
        Reboot();
        ASSERT_EQ(Scene(), "HomeScene");
        Open();
    }
    void Open() {
        Tap("DailyButton");
        Eng().RunFor(0.5);
    }
    /// The home scene loaded again, as after playing: the manager starts anew.
    void ReloadHome() {
        Eng().LoadScene("HomeScene");
        ASSERT_TRUE(WaitForScene("HomeScene"));
        Frames(2);
        Open();
    }
    double Money() { return Asset<Sorvane::Variables::ShortDoubleVariable>(content::assets::kMoney).Value().Value(); }
    /// One letter per day: c claimed, o claimable, l locked.
    std::string States() {
        auto* manager = Eng().FindFirstObjectOfType<DailyRewardManager>();
        std::string out;
        for (const auto& b : manager->rewardButton) {
            // The claimed mark wins if both marks are active, and a card with neither counts as
            // locked.
            out += b->claimed->ActiveSelf() ? 'c' : b->active->ActiveSelf() ? 'o' : 'l';
        }
        return out;
    }
    /// Taps day n (1-based) and waits for the coins.
    double Claim(int day) {
        const double before = Money();
        Tap("Day" + std::to_string(day));
        // Coins arrive over time, so the balance is read after 3 s. A result of 0 means either a
        // refused claim or a reward without coins; callers tell them apart by the stored day or
        // the dress status.
        Eng().RunFor(3.0);
        return Money() - before;
    }
    engine::PreferenceStore& Prefs() { return Eng().Prefs(); }
    /// What day n's card shows: "dress", or its coin amount.
    std::string Shows(int day) {
        auto& button = *Eng().FindFirstObjectOfType<DailyRewardManager>()->rewardButton.at(day - 1);
        // Active in the hierarchy depends on the parents too, so with the popup closed neither
        // look would count and the check below would fail.
        const bool item = button.itemLook && button.itemLook->ActiveInHierarchy();
        EXPECT_NE(item, button.coinLook->ActiveInHierarchy()) << "day " << day << " shows one reward";
        return item ? "dress" : button.valueTxt->GetText();
    }
    /// Claims day n: what it gave, "dress" or the coins.
    std::string ClaimGives(int day) {
        // Read before the claim, because only a change from 0 to 1 during it proves that this
        // claim gave the dress. Afterwards the status is 1 either way.
        const bool locked = Prefs().GetInt("item_status_4_Dress", 0) == 0;
        const double coins = Claim(day);
        const bool dress = locked && Prefs().GetInt("item_status_4_Dress", 0) == 1;
        // A dress that came with coins gets its own text, so a double payout matches no expected
        // reward.
        return dress ? (coins == 0 ? "dress" : "dress and coins") : std::to_string(static_cast<int>(coins));
    }
};

TEST_F(DailyRewardScenarioTest, AWeekOfClaimsFollowsTheCycleWithItsDayTwoDressAndStartsAgain) {
    BootHome();
    EXPECT_EQ(States(), "ollllll") << "first start: day one claimable, the rest locked";
    const std::vector<std::string> firstWeek{"10", "dress", "40", "50", "60", "70", "100"};
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(Shows(day), firstWeek[day - 1]) << "day " << day << " before the week";
    }
    EXPECT_EQ(ClaimGives(1), "10");
    EXPECT_EQ(States(), "cllllll") << "the next day waits for tomorrow";
    EXPECT_EQ(Prefs().GetString("LastClaimDate"), "2027-03-01T10:00:00");
    // The stored number is the zero-based index of the next day to claim: 1 after day one, and
    // back to 0 after day seven.
    EXPECT_EQ(Prefs().GetInt("CurrentDay"), 1);

    Clock::Advance(TimeSpan::FromDays(1));
    ReloadHome();
    // The two literals join to "colllll": one claimed, one open, five locked.
    EXPECT_EQ(States(), "collll"
                        "l");
    EXPECT_EQ(Shows(2), "dress");
    EXPECT_EQ(ClaimGives(2), "dress") << "day two unlocks a dress instead of coins";
    EXPECT_EQ(Shows(2), "dress") << "the claimed card shows what it gave";

    Clock::Advance(TimeSpan::FromDays(2)); // a skipped calendar day loses nothing
    ReloadHome();
    EXPECT_EQ(States(), "ccollll");
    EXPECT_EQ(Shows(2), "dress") << "also after the scene loads again";
    for (int day = 3; day <= 7; ++day) {
        // Day three uses the two-day step and the reload made above, so only days four to seven
        // move the clock here.
        if (day > 3) {
            Clock::Advance(TimeSpan::FromDays(1));
            ReloadHome();
        }
        // Every day of the first week gives what its card showed, and the card keeps showing it.
        EXPECT_EQ(Shows(day), firstWeek[day - 1]) << "day " << day;
        EXPECT_EQ(ClaimGives(day), firstWeek[day - 1]) << "day " << day;
    }
    EXPECT_EQ(Prefs().GetInt("CurrentDay"), 0) << "after the seventh day the cycle starts again";
    // The new cycle has begun, so no claimed marks remain, but today's claim is used up and day
    // one stays locked until tomorrow.
    EXPECT_EQ(States(), "lllllll");
    EXPECT_EQ(Shows(2), "20") << "the dress is had: the second week's day two shows its coins";

    Clock::Advance(TimeSpan::FromDays(1));
    ReloadHome();
    EXPECT_EQ(States(), "ollllll");
    EXPECT_EQ(ClaimGives(1), "10");
    Clock::Advance(TimeSpan::FromDays(1));
    ReloadHome();
    EXPECT_EQ(Shows(2), "20");
    EXPECT_EQ(ClaimGives(2), "20") << "the dress is unlocked already: day two pays coins";
    EXPECT_EQ(Shows(2), "20");
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(DailyRewardScenarioTest, ADressBoughtBeforeDayTwoMakesDayTwoShowAndPayItsCoins) {
    BootHome();
    ASSERT_EQ(ClaimGives(1), "10");
    Prefs().SetInt("item_status_4_Dress", 1); // bought in the catalogue meanwhile
    Clock::Advance(TimeSpan::FromDays(1));
    ReloadHome();
    EXPECT_EQ(Shows(2), "20");
    EXPECT_EQ(ClaimGives(2), "20");
    EXPECT_EQ(Shows(2), "20");
}

TEST_F(DailyRewardScenarioTest, ASecondClaimOnOneDayIsRefusedAndARestartKeepsTheState) {
    BootHome();
    ASSERT_EQ(Claim(1), 10);
    auto* manager = Eng().FindFirstObjectOfType<DailyRewardManager>();
    engine::Transform& from = manager->GetTransform();
    // Calls the manager directly with the zero-based day, passing by the button, so the refusal
    // has to come from the manager's own date check.
    manager->ClaimReward(from, 0);
    EXPECT_EQ(CountLog("Bạn đã nhận thưởng hôm nay rồi!"), 1u);
    EXPECT_EQ(Prefs().GetInt("CurrentDay"), 1) << "nothing is stored";

    Reboot();
    Open();
    EXPECT_EQ(States(), "cllllll");
    Clock::Advance(TimeSpan::FromDays(1));
    // A full restart rather than a scene load, so the state can only come from what was stored.
    Reboot();
    Open();
    EXPECT_EQ(States(), "collll"
                        "l");
}

TEST_F(DailyRewardScenarioTest, AClockSetBackRefusesClaimsUntilTheDateIsAfterTheLastClaim) {
    BootHome();
    ASSERT_EQ(Claim(1), 10);
    Clock::Advance(TimeSpan::FromDays(1));
    ReloadHome();
    ASSERT_EQ(States(), "collll"
                        "l");
    // Back before the last claim while the button shows claimable: the tap is refused, the button is spent.
    Clock::Advance(TimeSpan::FromDays(-3));
    auto* day2 = FindButton("Day2");
    ASSERT_NE(day2, nullptr);
    EXPECT_EQ(Claim(2), 0);
    EXPECT_FALSE(day2->Interactable());
    EXPECT_EQ(CountLog("Bạn đã nhận thưởng hôm nay rồi!"), 1u);
    EXPECT_EQ(States(), "collll"
                        "l")
        << "the look changes only after a claim";
    ReloadHome();
    EXPECT_EQ(States(), "cllllll");
    // Back to 2 March, the day after the last claim, so day two opens again.
    Clock::Advance(TimeSpan::FromDays(3));
    ReloadHome();
    // Zero coins is success here, because day two gives the dress. The stored day moving to 2
    // shows that the claim went through.
    EXPECT_EQ(Claim(2), 0);
    EXPECT_EQ(Prefs().GetInt("CurrentDay"), 2);
}

TEST_F(DailyRewardScenarioTest, AFailedAdForTheDoubleBlocksClaimsUntilTheSceneReloads) {
    // Written before the restart so that the new engine starts with it. A fill rate of 0 means no
    // rewarded ad is available.
    WriteFile("sdk.json", R"({"mediation": {"rewarded": {"fillRate": 0}}})");
    Restart();
    BootHome();
    auto* manager = Eng().FindFirstObjectOfType<DailyRewardManager>();
    manager->ClaimX2Reward();
    Eng().RunFor(2.0);
    // The failed request leaves this manager refusing claims, and nothing is stored. The reload
    // below brings a new manager, which pays the 10 coins.
    EXPECT_EQ(Claim(1), 0);
    EXPECT_EQ(Prefs().GetInt("CurrentDay"), 0);
    ReloadHome();
    EXPECT_EQ(Claim(1), 10);
}

TEST_F(DailyRewardScenarioTest, ClaimMomentsReadBackInTheirIsoAndCultureForms) {
    const DateTime moment(2027, 3, 1, 22, 15, 7);
    EXPECT_EQ(DailyRewardManager::FormatClaimDate(moment), "2027-03-01T22:15:07");
    EXPECT_EQ(DailyRewardManager::ParseClaimDate("2027-03-01T22:15:07"), moment);
    EXPECT_EQ(DailyRewardManager::ParseClaimDate(moment.ToString()), moment) << "an older save in the culture's form";
    // Text that is no date gives the minimum date instead of an error.
    EXPECT_EQ(DailyRewardManager::ParseClaimDate("yesterday"), DateTime::MinValue());
    EXPECT_EQ(DailyRewardManager::ParseClaimDate(""), DateTime::MinValue());
}

} // namespace
