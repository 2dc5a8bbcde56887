/*
 * Measures the contest against game time: the search for an opponent, the rival's line, the
 * scoring sounds and the end sequence. The first test steps one frame at a time and builds a list
 * of draws from changes in the score object's state, then compares it with the spin sounds the
 * mixer recorded. The second calls EndGame directly and looks just before and just after each
 * expected moment. Both start from a dressed princess in the battle scene, and changing a pause or
 * delay in the contest means changing the bounds here.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/dressup/DressUpScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "framework/variables/BooleanVariable.h"
#include "game/battle/BattleModeController.h"
#include "game/battle/FashionScore.h"
#include "game/battle/StyleRandomizer.h"
#include "game/gameplay/ClothesChosingController.h"
#include "game/gameplay/EquipSlot.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/PrincessController.h"
#include "game/sound/SoundBG.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GameScene/BattleDonePopup.h"
#include "tests/game/scenario/GameFixture.h"

namespace {

using namespace Dev::Scripts::GamePlay;
using namespace Dev::Scripts::GamePlay::Battle;
using Dev::Scripts::Controller::SoundManager;

class ContestTimingTest : public gametest::GameTest {
protected:
    // Takes the whole route to the dressed state: a first boot to clear the first-play flag, a
    // reboot that starts with it cleared, the contest button, the left style and then one item per
    // category. The 1.1 s wait lets the clothes panel open before its items are looked up. A
    // category without an item is passed over silently.
    void EnterAndDress(std::vector<EquipType> worn) {
        Boot();
        Asset<Sorvane::Variables::BooleanVariable>(content::assets::kFirstPlay).SetValue(false);
        Reboot();
        Tap("ContestButton");
        ASSERT_TRUE(WaitForScene("BattleScene"));
        Eng().GetService<engine::SceneRenderer>().SetAutoRender(false);
        auto* picker = Eng().FindFirstObjectOfType<StyleRandomizer>();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(RunUntil([&] { return !picker->isChoosing; }, 6));
        Tap("StyleLeft");
        Eng().RunFor(1.1);
        auto* clothes = Eng().FindFirstObjectOfType<ClothesChosingController>();
        ASSERT_NE(clothes, nullptr);
        for (EquipType type : worn) {
            for (Item* item : content::dressup::ItemsOf(clothes->GetGameObject())) {
                if (item->Type() == type) {
                    PrincessController::Instance()->EquipItem(*item);
                    break;
                }
            }
        }
    }
    // Counts one-shot plays whose clip matches one of the entries; entries without a clip are
    // skipped before the name is read. The mixer's list also holds earlier plays, so a test that
    // wants a span takes a count before it and subtracts. Two entries with the same clip would
    // count one play twice.
    size_t Plays(const std::vector<Dev::Scripts::Controller::AudioSfx>& entry) {
        size_t n = 0;
        for (const auto& record : engine::AudioMixer::Current().Records()) {
            for (const auto& sfx : entry) {
                n += sfx.audio && record.clip == sfx.audio->Name() &&
                     record.mode == engine::AudioMixer::PlayMode::OneShot;
            }
        }
        return n;
    }
    // Wraps a single entry in a list, so sounds with one clip and sounds with several variants are
    // counted by the same code.
    size_t Plays(const Dev::Scripts::Controller::AudioSfx& entry) { return Plays(std::vector{entry}); }
    double Now() { return engine::Time::GameTime(); }
};

TEST_F(ContestTimingTest, TheSearchDrawsSeventeenOpponentsEachUnlikeTheLastWithGrowingPausesAndASpinEach) {
    EnterAndDress({EquipType::Hair, EquipType::Shoes, EquipType::Dress});
    SoundManager& table = *SoundManager::Instance();
    auto* music = Sorvane::Scripts::Sound::SoundBG::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->audioSource->Clip()->Name(), table.BGBattle.audio->Name()) << "the contest's music plays";
    const size_t spinsBefore = Plays(table.Spin);
    FashionScore& score = *BattleModeController::Instance()->fashionScore;
    const double start = Now();
    BattleModeController::Instance()->StartScore();
    // One opponent shown during the search, with the seconds since StartScore. The pointers serve
    // to compare identity and are not followed.
    struct Draw {
        double at;
        engine::GameObject* character;
        engine::GameObject* outfit;
        std::string name;
    };
    std::vector<Draw> draws;
    engine::GameObject* last = nullptr;
    std::string lastName;
    // Ends when the VS sign appears, or after 12 s of game time, in which case the assertion after
    // the loop fails.
    while (!score.VS->ActiveSelf() && Now() - start < 12) {
        Frames(1);
        // The outfit is compared only once a draw exists, so an outfit that is set before the
        // search does not start a record by itself.
        if (score.currentCharacter.Get() != last || score.currentName != lastName ||
            (!draws.empty() && score.currentOutfit.Get() != draws.back().outfit)) {
            last = score.currentCharacter.Get();
            lastName = score.currentName;
            draws.push_back({Now() - start, last, score.currentOutfit.Get(), lastName});
        }
    }
    ASSERT_TRUE(score.VS->ActiveSelf());
    // Some neighbours may share one value (a change of any starts a record); the draw count is the pause count.
    EXPECT_EQ(Plays(table.Spin) - spinsBefore, 17u);
    ASSERT_FALSE(draws.empty());
    EXPECT_NEAR(draws.front().at, 2.0, 0.05) << "the search begins after 2 s";
    for (size_t i = 1; i < draws.size(); ++i) {
        EXPECT_NE(draws[i].character, draws[i - 1].character) << i;
        EXPECT_NE(draws[i].outfit, draws[i - 1].outfit) << i;
        EXPECT_NE(draws[i].name, draws[i - 1].name) << i;
        // Pauses are measured in whole frames, so the bounds are looser than the pauses
        // themselves.
        const double pause = draws[i].at - draws[i - 1].at;
        EXPECT_GE(pause, 0.09) << i;
        EXPECT_LE(pause, 0.52) << i;
    }
    // Seventeen draws have sixteen pauses between them, so index 16 minus index 15 is the last
    // pause. The first must be under 0.15 s and the last over 0.4 s, which shows the growth.
    ASSERT_EQ(draws.size(), 17u);
    EXPECT_LT(draws[1].at - draws[0].at, 0.15);
    EXPECT_GT(draws[16].at - draws[15].at, 0.4);
    EXPECT_EQ(score.opponentName->GetText(), draws.back().name);
    EXPECT_FALSE(score.Finding->ActiveSelf());
    EXPECT_TRUE(score.skipBtn->ActiveSelf());
    EXPECT_FALSE(score.doll->Enabled());

    // The rival's line is typed at 0.1 s a unit and hides 0.5 s after; scoring then plays one Score per round.
    ASSERT_TRUE(score.botDialogueTMP->ActiveSelf());
    EXPECT_EQ(Plays(table.Score), 0u);
    // The scoring object hides itself when the contest ends, so its inactive state marks the end.
    // Skip is not tapped here, and the three rounds must give three Score sounds.
    ASSERT_TRUE(
        RunUntil([&] { return !BattleModeController::Instance()->fashionScore->GetGameObject().ActiveSelf(); }, 40));
    EXPECT_EQ(Plays(table.Score), 3u);
    EXPECT_EQ(Plays(table.Spin) - spinsBefore, 17u);
}

TEST_F(ContestTimingTest, TheEndPictureShowsOneSecondAfterTheResultAndThePopupOneSecondLater) {
    EnterAndDress({EquipType::Hair});
    auto* flow = BattleModeController::Instance();
    flow->EndGame(false);
    // The clock runs in steps from EndGame: at 0.55 s the princess has arrived at the centre at
    // half size, at 0.90 s the picture is still hidden, at 1.10 s it shows, at 1.90 s there is no
    // popup yet, and at 2.10 s there is.
    Eng().RunFor(0.55);
    engine::Transform& princess = PrincessController::Instance()->GetTransform();
    EXPECT_NEAR(princess.Position().x, 0, 1e-3);
    EXPECT_NEAR(princess.Position().y, 0, 1e-3);
    EXPECT_NEAR(princess.LocalScale().x, 0.5, 1e-3);
    Eng().RunFor(0.35);
    EXPECT_FALSE(flow->loseImage->ActiveSelf());
    Eng().RunFor(0.2);
    EXPECT_TRUE(flow->loseImage->ActiveSelf());
    EXPECT_FALSE(flow->winImage->ActiveSelf());
    Eng().RunFor(0.8);
    EXPECT_EQ(Eng().FindFirstObjectOfType<Dev::Scripts::UI::GameScene::BattleDonePopup>(), nullptr);
    Eng().RunFor(0.2);
    EXPECT_NE(Eng().FindFirstObjectOfType<Dev::Scripts::UI::GameScene::BattleDonePopup>(), nullptr)
        << "a loss opens the result popup too";
}

} // namespace
