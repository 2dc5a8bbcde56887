/*
 * Opens the result popups of the story and the contest, taps their buttons, and follows the money,
 * the level, the ads and the next scene. A claim pays only when the coins land and the level moves
 * a second later, so the tests wait for the money first and then run a little longer. Stored
 * values are read back through a restart, which ends the running game and therefore comes after
 * the other checks on it. The rewarded ad is also run with settings that withhold its reward.
 */
#include <gtest/gtest.h>

#include "engine/sdk/MediationSdk.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/IntegerVariable.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/sound/SoundBG.h"
#include "game/ui/GameScene/BattleDonePopup.h"
#include "game/ui/GameScene/DoneGamePopup.h"
#include "game/ui/GameScene/GamePopupController.h"
#include "services/ads/GameData.h"
#include "tests/game/scenario/GameFixture.h"

namespace {

using Dev::Scripts::UI::GameScene::BattleDonePopup;
using Dev::Scripts::UI::GameScene::DoneGamePopup;
using Dev::Scripts::UI::GameScene::GamePopupController;
using Sorvane::Variables::BooleanVariable;
using Sorvane::Variables::IntegerVariable;
using Sorvane::Variables::ShortDoubleVariable;

class ResultScenarioTest : public gametest::GameTest {
protected:
    double Money() { return Asset<ShortDoubleVariable>(content::assets::kMoney).Value().Value(); }
    int Level() { return Asset<IntegerVariable>(content::assets::kCurrentLevel).Value(); }
    /// What a fresh start reads from the data file.
    double StoredMoney() {
        // The restart drops the values in memory and the content is registered anew, so the sum
        // returned can only come from storage. Later reads, such as Level() after it, see the
        // reloaded state too.
        Restart();
        content::RegisterContent(Eng());
        return Money();
    }
    void OpenStoryResult() {
        // A fatal check in a helper leaves only the helper. The calling test goes on and meets the
        // failure in its own next steps.
        ASSERT_EQ(Scene(), "GameScene");
        GamePopupController::Instance()->ShowDoneGamePopup();
        Eng().RunFor(2.6); // the claim buttons come after 2.5 s
        ASSERT_NE(FindButton("Claim"), nullptr);
    }
    /// Whether the medium-rectangle ad is asked to show.
    bool MrecShown() {
        for (const auto& view : engine::sdk::MediationSdk::Current().ViewAds()) {
            if (view.format == engine::sdk::MediationAdFormat::MRec && view.shown) {
                return true;
            }
        }
        return false;
    }
    void UseSdk(const std::string& json) {
        // The file has to exist before the restart, because the simulated services read their
        // files when the application starts.
        WriteFile("sdk.json", json);
        Restart();
    }
};

TEST_F(ResultScenarioTest, AStoryClaimPaysOneHundredWhenTheCoinsLandThenPlaysTheNextLevel) {
    Boot();
    OpenStoryResult();
    EXPECT_EQ(FindButton("ClaimX3") != nullptr, true);
    Tap("Claim");
    Tap("Claim");
    EXPECT_EQ(Money(), 0) << "paid when the coins land, not at the tap";
    // The wait ends at the first frame with any money, so exactly 100 on the next line means that
    // the sum is paid in one step and not coin by coin.
    ASSERT_TRUE(RunUntil([&] { return Money() > 0; }, 5.0));
    EXPECT_EQ(Money(), 100) << "two taps pay once";
    EXPECT_EQ(Level(), 1);
    // One second of delay plus 0.2 s of margin, counted from the frame in which the money arrived.
    Eng().RunFor(1.2);
    EXPECT_EQ(Level(), 2) << "the level advances one second after the coins";
    EXPECT_FALSE(Asset<BooleanVariable>(content::assets::kFirstPlay).Value());
    EXPECT_EQ(Dev::Scripts::Full_Ads::GameData::PlayCount(), 1);
    EXPECT_EQ(CountAnalytics("Story_mode_done_level1"), 1u);
    ASSERT_TRUE(WaitForScene("GameScene"));
    EXPECT_EQ(CountLog("Get Level: 1"), 1u);
    EXPECT_EQ(StoredMoney(), 100);
    // Read after the restart inside StoredMoney, so this shows that the level was stored as well.
    EXPECT_EQ(Level(), 2);
}

TEST_F(ResultScenarioTest, ARewardedClaimPaysThreeHundred) {
    Boot();
    OpenStoryResult();
    Tap("ClaimX3");
    EXPECT_EQ(CountAnalytics("x3Diamon_Story"), 1u) << "sent at the request";
    ASSERT_TRUE(RunUntil([&] { return Money() > 0; }, 10.0));
    EXPECT_EQ(Money(), 300);
    Eng().RunFor(1.2);
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(StoredMoney(), 300);
}

// A setup of the simulated ads in which the rewarded ad gives no reward: closed too early, or not
// available at all.
struct WithheldCase {
    const char* name;
    const char* sdk;
};
class WithheldReward : public ResultScenarioTest, public ::testing::WithParamInterface<WithheldCase> {};

TEST_P(WithheldReward, PaysNothingAndLeavesThePopupUsable) {
    UseSdk(GetParam().sdk);
    Boot();
    OpenStoryResult();
    Tap("ClaimX3");
    // Longer than the 5 s in which a paid claim must arrive below, so a late payment would show up
    // here.
    Eng().RunFor(6.0);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Level(), 1);
    // The flag must stay false for the popup to take another claim. The plain claim below then
    // pays its usual 100.
    EXPECT_FALSE(Eng().FindFirstObjectOfType<DoneGamePopup>()->isDone);
    Tap("Claim");
    ASSERT_TRUE(RunUntil([&] { return Money() > 0; }, 5.0));
    EXPECT_EQ(Money(), 100);
}

INSTANTIATE_TEST_SUITE_P(Ads, WithheldReward,
                         ::testing::Values(WithheldCase{"ClosedEarly",
                                                        R"({"mediation": {"rewarded": {"closeWithoutReward": true}}})"},
                                           WithheldCase{"NoFill", R"({"mediation": {"rewarded": {"fillRate": 0}}})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultScenarioTest, FinishingTheThirdLevelGoesHome) {
    Boot();
    // Set before the claim, which then moves the level from 3 to 4 and leads home, where a claim
    // on level 1 loads the game scene again.
    Asset<IntegerVariable>(content::assets::kCurrentLevel).SetValue(3);
    OpenStoryResult();
    Tap("Claim");
    ASSERT_TRUE(WaitForScene("HomeScene"));
    EXPECT_EQ(Level(), 4);
}

TEST_F(ResultScenarioTest, TheContestPopupPaysSavesAndOffersHomeOrAnotherContest) {
    Boot();
    Asset<BooleanVariable>(content::assets::kFirstPlay).SetValue(false);
    Reboot();
    ASSERT_EQ(Scene(), "HomeScene");
    Tap("ContestButton");
    EXPECT_EQ(CountAnalytics("Battle_Mode"), 1u);
    EXPECT_EQ(CountAnalytics("Choose_Battle_After_0"), 1u);
    ASSERT_TRUE(WaitForScene("BattleScene"));
    GamePopupController::Instance()->ShowBattleDonePopup();
    Eng().RunFor(2.6);
    auto* popup = Eng().FindFirstObjectOfType<BattleDonePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(MrecShown()) << "on while the popup shows, before the claim";
    Tap("Claim");
    ASSERT_TRUE(RunUntil([&] { return Money() > 0; }, 5.0));
    EXPECT_EQ(Money(), 100);
    Eng().RunFor(1.2);
    // The same popup stays open after the claim and only swaps its panels, so the pointer found
    // earlier is still used.
    EXPECT_FALSE(popup->preShow->ActiveSelf());
    EXPECT_TRUE(popup->afterShow->ActiveSelf());
    EXPECT_FALSE(MrecShown()) << "off once the after panel shows";
    EXPECT_EQ(Dev::Scripts::Full_Ads::GameData::PlayCount(), 1);

    Tap("Home");
    EXPECT_TRUE(MrecShown()) << "on again with the scene request";
    auto* music = Sorvane::Scripts::Sound::SoundBG::Instance();
    ASSERT_NE(music, nullptr);
    // Checked before the wait for the home scene: the story music is already set when the scene
    // has merely been requested.
    EXPECT_EQ(music->audioSource->Clip()->Name(), "sounds/bg_story.wav");
    ASSERT_TRUE(WaitForScene("HomeScene"));
    EXPECT_EQ(StoredMoney(), 100);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

} // namespace
