/*
 * Plays whole contests through the real scenes: from the home screen into the battle scene,
 * through the style pick and dressing, to the scores, the result popup and back to the story. The
 * fixture's helpers must run in that order, since each one looks up objects that the step before
 * brought into being. Waiting is done on conditions with a time limit where possible, so a stuck
 * flow fails an assertion and does not hang. The tests read object state, labels and log lines.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/dressup/DressUpScene.h"
#include "engine/anim/PageBook.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/TextLabel.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/battle/BattleModeController.h"
#include "game/battle/FashionScore.h"
#include "game/battle/StyleRandomizer.h"
#include "game/gameplay/ClothesChosingController.h"
#include "game/gameplay/EquipSlot.h"
#include "game/gameplay/EquipType.h"
#include "game/gameplay/FlipBook.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/ItemChosingController.h"
#include "game/gameplay/PrincessController.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GameScene/BattleDonePopup.h"
#include "game/ui/GameScene/GamePopupController.h"
#include "services/ads/GameData.h"
#include "tests/game/scenario/GameFixture.h"

namespace {

using namespace Dev::Scripts::GamePlay;
using namespace Dev::Scripts::GamePlay::Battle;
using Dev::Scripts::UI::GameScene::BattleDonePopup;

class ContestScenarioTest : public gametest::GameTest {
protected:
    // Boots twice: the first boot makes the first-play variable reachable, and the second starts
    // the game with it already false, which is what leads to HomeScene. An assertion that fails in
    // here ends the helper and not the calling test, and picker may then still be null.
    void EnterContest() {
        Boot();
        Asset<Sorvane::Variables::BooleanVariable>(content::assets::kFirstPlay).SetValue(false);
        Reboot();
        ASSERT_EQ(Scene(), "HomeScene");
        Tap("ContestButton");
        ASSERT_TRUE(WaitForScene("BattleScene"));
        // Automatic rendering stays off from here on; the checks look at objects and text, not at
        // pixels.
        Eng().GetService<engine::SceneRenderer>().SetAutoRender(false);
        picker = Eng().FindFirstObjectOfType<StyleRandomizer>();
        ASSERT_NE(picker, nullptr);
    }
    /// Waits out the shuffle and taps a side; the clothes panel opens a second later.
    void PickStyle(bool left) {
        // A tap during the shuffle is ignored, so the wait has to come before it.
        ASSERT_TRUE(RunUntil([&] { return !picker->isChoosing; }, 6));
        Tap(left ? "StyleLeft" : "StyleRight");
        Eng().RunFor(1.1);
    }
    /// Wears the first catalogue item of each category.
    void Wear(const std::vector<EquipType>& types) {
        auto* clothes = Eng().FindFirstObjectOfType<ClothesChosingController>();
        ASSERT_NE(clothes, nullptr);
        for (EquipType type : types) {
            // Stops at the first item of the type in catalogue order. If the catalogue has none,
            // nothing is equipped, and the slot check after the loop names the missing category.
            for (Item* item : content::dressup::ItemsOf(clothes->GetGameObject())) {
                if (item->Type() == type) {
                    PrincessController::Instance()->EquipItem(*item);
                    break;
                }
            }
            ASSERT_TRUE(PrincessController::Instance()->GetEquipSlotByType(type).HaveItem()) << ToString(type);
        }
    }
    // Follows the controller's instance without a null check, so it needs the battle scene to be
    // loaded.
    FashionScore& Score() { return *BattleModeController::Instance()->fashionScore; }
    static std::string CardText(const engine::Ref<engine::GameObject>& card) {
        return card->GetComponentInChildren<engine::TextLabel>(true)->GetText();
    }
    // Returns the card texts in the order of the list, one per round, so a whole side can be
    // compared in a single expectation.
    std::vector<std::string> Cards(bool player) {
        std::vector<std::string> out;
        for (const auto& card : player ? Score().playerScoreTMPs : Score().botScoreTMPs) {
            out.push_back(CardText(card));
        }
        return out;
    }
    // Gives null until the popup exists, which lets the tests use it as a wait condition too.
    BattleDonePopup* Popup() { return Eng().FindFirstObjectOfType<BattleDonePopup>(); }
    double Money() { return Asset<Sorvane::Variables::ShortDoubleVariable>(content::assets::kMoney).Value().Value(); }

    // Null until EnterContest finds it. It points into the battle scene, so it must not be used
    // after leaving that scene.
    StyleRandomizer* picker = nullptr;
};

// One outfit and its expected verdict. The name becomes part of the test's name, so it must be
// unique and hold only characters that GoogleTest accepts there, such as letters and digits.
struct OutfitCase {
    const char* name;
    std::vector<EquipType> worn;
    bool wins;
};

class ContestOutfits : public ContestScenarioTest, public ::testing::WithParamInterface<OutfitCase> {};

TEST_P(ContestOutfits, OnlyACompleteOutfitWinsAndEveryContestEndsInTheResultPopup) {
    EnterContest();
    PickStyle(true);
    Wear(GetParam().worn);
    BattleModeController::Instance()->OpenMakeUp();
    BattleModeController::Instance()->StartScore();
    FashionScore& score = Score();
    // The player's total reads "0" until the sum is written. The popup also ends the wait, so a
    // contest that finishes without a total fails on the texts below and not on a timeout.
    ASSERT_TRUE(RunUntil([&] { return score.playerTotalScoreTMP->GetText() != "0" || Popup(); }, 60));
    ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }, 30));
    const bool win = GetParam().wins;
    // A win gives 9 + 9 + 9 = 27 against the rival's 8 + 8 + 9 = 25, and a loss gives 7 + 7 + 7 =
    // 21 against the same 25. The rival's cards do not depend on the outfit.
    const std::string mine = win ? "9" : "7";
    EXPECT_EQ(Cards(true), (std::vector<std::string>{mine, mine, mine}));
    EXPECT_EQ(Cards(false), (std::vector<std::string>{"8", "8", "9"}));
    EXPECT_EQ(score.playerTotalScoreTMP->GetText(), win ? "27" : "21");
    EXPECT_EQ(score.botTotalScoreTMP->GetText(), "25");
    auto* flow = BattleModeController::Instance();
    EXPECT_EQ(flow->winImage->ActiveSelf(), win);
    EXPECT_EQ(flow->loseImage->ActiveSelf(), !win);
    EXPECT_FALSE(score.GetGameObject().ActiveSelf()) << "the contest hides itself at the end";
    EXPECT_FALSE(score.isSkip);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

// The winning sets all hold hair, shoes and either a dress or a skirt with a body garment. Each
// losing set lacks one of these: the accessories case has a skirt but no body garment, and the
// last two miss shoes and hair. The sock in the third case neither helps nor harms.
INSTANTIATE_TEST_SUITE_P(
    Rule, ContestOutfits,
    ::testing::Values(
        OutfitCase{"HairShoesDress", {EquipType::Hair, EquipType::Shoes, EquipType::Dress}, true},
        OutfitCase{"HairShoesSkirtTop", {EquipType::Hair, EquipType::Shoes, EquipType::Skirt, EquipType::Body}, true},
        OutfitCase{"WithoutNecklaceOrGlassesStillWins",
                   {EquipType::Hair, EquipType::Shoes, EquipType::Dress, EquipType::Sock},
                   true},
        OutfitCase{"AccessoriesDoNotMakeUpForAGarment",
                   {EquipType::Hair, EquipType::Shoes, EquipType::Skirt, EquipType::Necklace, EquipType::Glasses},
                   false},
        OutfitCase{"NoShoes", {EquipType::Hair, EquipType::Dress}, false},
        OutfitCase{"NoHair", {EquipType::Shoes, EquipType::Skirt, EquipType::Body}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContestScenarioTest, TheStylePickerShufflesThenTakesOneTapAndOpensThatStylesBook) {
    EnterContest();
    std::vector<std::pair<int, int>> shown;
    while (picker->isChoosing) {
        // Records a pair only when it differs from the one before, so the list holds the steps of
        // the shuffle and not its frames.
        if (shown.empty() || shown.back() != std::pair{picker->leftIndex, picker->rightIndex}) {
            shown.emplace_back(picker->leftIndex, picker->rightIndex);
        }
        // Nothing else in the loop runs the engine, so this tap is also what moves the shuffle
        // forward.
        Tap("StyleRight"); // ignored while shuffling
        ASSERT_LT(shown.size(), 40u);
    }
    EXPECT_EQ(CountLog("Chose Style: style_gala_right") + CountLog("Chose Style: style_street_right"), 0u);
    ASSERT_GE(shown.size(), 5u);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NE(shown[i].first, shown[i].second) << "two different styles";
        if (i > 0) {
            EXPECT_NE(shown[i].first, shown[i - 1].first) << "two styles: the slots swap at every step";
        }
    }
    // Read after the shuffle has ended, when the left slot holds its final style; the log name and
    // the book expected below both follow from it.
    const int style = picker->leftIndex;
    Tap("StyleLeft");
    // The second tap comes right after the first and must change nothing: chosenIndex stays on the
    // left style and no right-hand line is logged.
    Tap("StyleRight");
    EXPECT_EQ(picker->chosenIndex, style);
    const std::string name = style == 0 ? "style_gala_left" : "style_street_left";
    EXPECT_EQ(CountLog("Chose Style: " + name), 1u);
    EXPECT_EQ(CountLog("Chose Style: style_gala_right") + CountLog("Chose Style: style_street_right"), 0u);
    Eng().RunFor(1.1);
    auto* flow = BattleModeController::Instance();
    EXPECT_TRUE(flow->clothesChosing->ActiveSelf());
    EXPECT_FALSE(ItemChosingController::isStory);
    ASSERT_TRUE(flow->flipBook->book);
    // Compares identity: the flip book must hold the very object listed for the chosen style, 0
    // for gala and 1 for street.
    EXPECT_EQ(flow->flipBook->book.Get(), flow->styleBooks[static_cast<size_t>(style)].Get());
    EXPECT_TRUE(flow->styleBooks[static_cast<size_t>(style)]->GetGameObject().ActiveSelf());
    // The clothes panel is already open while the picker is still fading, so the picker is checked
    // after a further wait.
    Eng().RunFor(1.1);
    EXPECT_FALSE(flow->chooseStyle->ActiveSelf()) << "the picker fades out and hides";
}

TEST_F(ContestScenarioTest, ASkipJumpsToTheFinalScoresAndTheResultPopupPaysOnceAndCounts) {
    EnterContest();
    PickStyle(false);
    Wear({EquipType::Hair, EquipType::Shoes, EquipType::Dress});
    BattleModeController::Instance()->StartScore();
    FashionScore& score = Score();
    // The skip button appears once the search is over, hence the VS sign is on and the searching
    // sign is off at the same moment.
    ASSERT_TRUE(RunUntil([&] { return score.skipBtn->ActiveSelf(); }, 10));
    EXPECT_TRUE(score.VS->ActiveSelf());
    EXPECT_FALSE(score.Finding->ActiveSelf());
    Tap("Skip");
    ASSERT_TRUE(RunUntil([&] { return score.isSkip; }, 10));
    Frames(2);
    // Iterates over pointers to the two lists, so neither list is copied.
    for (const auto* cards : {&score.playerScoreTMPs, &score.botScoreTMPs}) {
        for (const auto& card : *cards) {
            EXPECT_TRUE(card->ActiveSelf()) << "all six at once";
        }
    }
    EXPECT_EQ(score.playerTotalScoreTMP->GetText(), "27");
    EXPECT_EQ(score.botTotalScoreTMP->GetText(), "25");
    EXPECT_FALSE(score.botDialogueTMP->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }, 6));
    EXPECT_TRUE(BattleModeController::Instance()->winImage->ActiveSelf());
    const std::string scoreClip = Dev::Scripts::Controller::SoundManager::Instance()->Score.audio->Name();
    for (const auto& record : engine::AudioMixer::Current().Records()) {
        EXPECT_NE(record.clip, scoreClip) << "no Score sound on the skip path";
    }
    Eng().RunFor(2.6);
    Tap("Claim");
    // Waits for the first payment and then runs two more seconds, so that a second payment would
    // push the balance above 100 and fail the check.
    ASSERT_TRUE(RunUntil([&] { return Money() > 0; }, 5.0));
    Eng().RunFor(2);
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(Dev::Scripts::Full_Ads::GameData::PlayCount(), 1);
}

TEST_F(ContestScenarioTest, AfterAContestTheStoryUsesTheStoryFlowAgain) {
    EnterContest();
    PickStyle(true);
    EXPECT_FALSE(ItemChosingController::isStory);
    // Opens the result popup directly, without scoring, because this test is about the way back to
    // the story.
    Dev::Scripts::UI::GameScene::GamePopupController::Instance()->ShowBattleDonePopup();
    Eng().RunFor(2.6);
    Tap("Claim");
    ASSERT_TRUE(RunUntil([&] { return FindButton("Home") != nullptr; }, 5));
    Tap("Home");
    ASSERT_TRUE(WaitForScene("HomeScene"));
    Tap("StoryButton");
    ASSERT_TRUE(WaitForScene("GameScene"));
    // isStory is static and outlives the battle scene, so the story has to set it to true again
    // after the contest made it false.
    EXPECT_TRUE(ItemChosingController::isStory);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(Eng().FindFirstObjectOfType<BattleModeController>(), nullptr);
}

} // namespace
