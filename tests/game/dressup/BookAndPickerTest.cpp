/*
 * Drives the category book and the princess picker with injected pointer input and checks their
 * state as simulated time passes. BookTest opens the scene as a later play, so the clothes book is
 * up, while PickerTest opens it as a first play. In both, a frame follows each injected event so
 * that the controllers see press, move and release separately. A turn needs simulated time to
 * finish, so a test runs the engine before it reads where a page or card landed.
 */
#include "engine/anim/PageBook.h"
#include "game/ui/game_scene/Tutohand.h"
#include "game/ui/game_scene/Tutorial.h"
#include "services/ads/GameData.h"
#include "tests/game/dressup/DressUpSceneFixture.h"

namespace dressuptest {
namespace {

class BookTest : public DressUpSceneTest {
protected:
    void SetUp() override { Build(false); }
    engine::PageBook& Book() { return *scene.categoryBooks[0]; }
    // Moves in four equal steps, so dx = -80 passes x = 440, 420 and 400 and ends at 380. With
    // release false the pointer stays down, and the caller can go on with the same press and must
    // lift it.
    void Swipe(float dx, bool release = true) {
        const engine::Vector2 from{460, 745};
        Input().InjectDown(from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            Input().InjectMove({from.x + dx * static_cast<float>(i) / 4, from.y});
            Frames(1);
        }
        if (release) {
            Input().InjectUp({from.x + dx, from.y});
            Frames(1);
        }
    }
    bool Turning() { return scene.clothesBook->IsPageFlipping(); }
};

TEST_F(BookTest, ASwipeOfEightyPixelsDoesNotTurnAndOneMoreDoesOncePerPress) {
    // Eighty pixels is the limit itself and must not turn the page. The distance counts from the
    // press point, since no single step here is longer than about 20 pixels.
    Swipe(-80);
    EXPECT_FALSE(Turning());
    Swipe(-81, false);
    EXPECT_TRUE(Turning());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Swipe Left"));
    // From x = 379 to 100 is another 279 pixels, far over the limit. The press is held until the
    // first turn has ended, so a second turn started by it would still be running at the check
    // below.
    Input().InjectMove({100, 600}); // further along the same press: no second turn
    Eng().RunFor(1.3);
    Input().InjectUp({100, 600});
    Frames(1);
    EXPECT_FALSE(Turning());
    EXPECT_EQ(Book().CurrentPaper(), 2);
}

TEST_F(BookTest, ASecondSwipeDuringATurnDoesNothing) {
    Swipe(-200);
    // Half a second leaves the first turn unfinished. If the opposite swipe were accepted, the
    // book would end on paper 1 again.
    Eng().RunFor(0.5);
    Swipe(200);
    Eng().RunFor(1.5);
    EXPECT_EQ(Book().CurrentPaper(), 2);
    // One turn logged its paper line.
    size_t turns = 0;
    for (auto& e : log.Entries()) {
        // The comparison adds 0 or 1 per entry, and rfind with position 0 is a prefix test. Both
        // forms of the paper line count, so a second turn would raise the sum to 2.
        turns += e.text == "2" || e.text.rfind("CurrentPaper ", 0) == 0;
    }
    EXPECT_EQ(turns, 1u);
}

TEST_F(BookTest, TurningBackOnTheFirstPaperContinuesFromTheLast) {
    ASSERT_EQ(Book().CurrentPaper(), 1);
    Swipe(150);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Swipe Right"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "CurrentPaper 1"));
    // Paper 1 has nothing before it, so the book first shows paper 2 and then turns back from
    // there. That is why the current paper is 1 both before and after the turn.
    EXPECT_EQ(Book().DisplayedPaper(), 2); // jumped with a redraw to the last spread
    Eng().RunFor(1.5);
    EXPECT_EQ(Book().CurrentPaper(), 1);
}

TEST_F(BookTest, TurningForwardOnTheLastPaperRestartsFromTheFirstWithoutRedraw) {
    Swipe(-150);
    Eng().RunFor(1.5);
    ASSERT_EQ(Book().CurrentPaper(), 2);
    // Taken after the first turn has landed, so that a redraw caused by the second swipe would
    // show as a difference.
    const int redraws = Book().RedrawCount();
    Swipe(-150);
    EXPECT_EQ(Book().DisplayedPaper(), 2);
    EXPECT_EQ(Book().RedrawCount(), redraws);
    Eng().RunFor(1.5);
    EXPECT_FALSE(Book().IsTurning());
}

TEST_F(BookTest, EveryTurnRequestsAnInterstitialOnlyAfterTwoPlays) {
    Dev::Scripts::Full_Ads::GameData::SetPlayCount(2);
    Swipe(-150);
    Eng().RunFor(0.2);
    EXPECT_FALSE(Display().IsShowing());
    // The first turn has to end before the next swipe, because a swipe during a turn is ignored
    // and would request nothing.
    Eng().RunFor(1.5);
    Dev::Scripts::Full_Ads::GameData::SetPlayCount(3);
    AdMgr::SetTimeShowAd(-100);
    Swipe(-150);
    Eng().RunFor(0.2);
    EXPECT_TRUE(Display().IsShowing());
}

TEST_F(BookTest, SwipesWhileCarryingAnItemDoNothing) {
    auto items = Book().GetComponentsInChildren<Dev::Scripts::GamePlay::Item>(true);
    Tap(ScreenOf(items[0]->GetTransform()));
    // Without a carried item the 200 pixel swipe would turn the page, so the test stops here if
    // the tap picked nothing.
    ASSERT_TRUE(scene.clothes->HaveItem());
    Swipe(-200);
    EXPECT_FALSE(Turning());
}

TEST_F(BookTest, ThePageCurlsAcrossTheSpread) {
    Swipe(-150);
    for (const auto& [name, at] :
         {std::pair{"book_turn_quarter", 0.25f}, {"book_turn_half", 0.5f}, {"book_turn_three_quarters", 0.75f}}) {
        // The three marks are reached within one turn. The IsTurning check ends the loop if the
        // turn finishes early, which would otherwise wait forever for progress that no longer
        // grows.
        while (Book().TurnProgress() < at && Book().IsTurning()) {
            Frames(1);
        }
        Shot(name);
    }
    // The overlay draws the turning sheet: it shows while the page turns and goes when it lands.
    auto* overlay = Book().GetTransform().Find("Curl");
    EXPECT_TRUE(overlay->GetGameObject().ActiveSelf());
    Eng().RunFor(1.5);
    EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());
}

TEST_F(BookTest, APageTurnEndsTheTutorialOnlyAfterAPressInTheBook) {
    auto* tutorial = scene.tutorial;
    // Drag hints run until a press lands in the book; only then does a page turn end the tutorial.
    Eng().RunFor(1.2);
    EXPECT_EQ(tutorial->Process(), 0);
    Tap({540, 1500}); // outside the book
    EXPECT_EQ(tutorial->Process(), 0);
    // This one gesture holds both conditions, a press inside the book and a page turn, so Process
    // goes from 0 to 1. The tutorial object is hidden by the following frame.
    Swipe(-150);
    EXPECT_EQ(tutorial->Process(), 1);
    Frames(1);
    EXPECT_FALSE(tutorial->GetGameObject().ActiveSelf());
}

class PickerTest : public DressUpSceneTest {
protected:
    void SetUp() override { Build(true); }
    void Swipe(float dx) {
        const engine::Vector2 from{540, 300};
        Input().InjectDown(from);
        Frames(1);
        Input().InjectMove({from.x + dx, from.y});
        Frames(1);
        Input().InjectUp({from.x + dx, from.y});
        Frames(1);
    }
    // Returns a copy, so positions stored before a swipe stay fixed while the cards move.
    engine::Vector3 Card(int i) { return scene.picker->characters[static_cast<size_t>(i)]->GetTransform().Position(); }
};

TEST_F(PickerTest, ARightSwipeBringsTheLeftCardToTheMiddleAndThreeRestoreTheLayout) {
    const engine::Vector3 p0 = Card(0), p1 = Card(1), p2 = Card(2);
    Swipe(80);
    EXPECT_FALSE(scene.picker->IsRotating());
    Swipe(81);
    EXPECT_TRUE(scene.picker->IsRotating());
    Eng().RunFor(0.6);
    EXPECT_EQ(scene.picker->MiddleIndex(), 1);
    // The cards move round a ring of three places: card 1 takes the place of 0, 0 that of 2, and 2
    // that of 1. The middle index runs 1, 2, 0, so the third swipe restores the start.
    EXPECT_EQ(Card(1), p0);
    EXPECT_EQ(Card(0), p2);
    EXPECT_EQ(Card(2), p1);
    Swipe(200);
    Eng().RunFor(0.6);
    Swipe(200);
    Eng().RunFor(0.6);
    EXPECT_EQ(scene.picker->MiddleIndex(), 0);
    EXPECT_EQ(Card(0), p0);
}

TEST_F(PickerTest, ATapDuringATurnDoesNothingAndAfterItChoosesThatPrincess) {
    Swipe(-200); // left: card 2 comes to the middle
    // The tap comes while the cards still move and must leave the picker open. The same princess
    // can be chosen once the 0.6 seconds have passed.
    Tap(ScreenOf(scene.picker->characters[2]->GetTransform()));
    EXPECT_TRUE(scene.picker->GetGameObject().ActiveSelf());
    Eng().RunFor(0.6);
    Tap({540, 910});
    EXPECT_EQ(assets.princessValue->Value(), 2);
    EXPECT_FALSE(scene.picker->GetGameObject().ActiveSelf());
    Eng().RunFor(0.5);
    // The event name counts from one, so stored value 2 reports as DollPick3.
    EXPECT_EQ(SentEvents("DollPick3").size(), 1u);
}

TEST_F(PickerTest, TheHintShowsTwoSecondsAfterOpeningThenEveryFive) {
    auto* hand = scene.picker->tutohand->hand.Get();
    std::vector<double> shown;
    bool was = hand->GetGameObject().ActiveSelf();
    const double start = Eng().GameTime();
    // 60 * 13 frames are thirteen seconds at sixty frames a second, which leaves room for the hint
    // expected at 12.
    for (int i = 0; i < 60 * 13; ++i) {
        Frames(1);
        const bool now = hand->GetGameObject().ActiveSelf();
        const double x = hand->AnchoredPosition().x;
        if (now && x >= 399) {
            // Stored times are relative to start, so start is added back before comparing. The one
            // second gap makes neighbouring frames of one appearance count once: after an entry at
            // 2.0, a sighting at 2.02 is dropped and one at 7.0 is kept.
            if (shown.empty() || Eng().GameTime() - (start + shown.back()) > 1) {
                shown.push_back(Eng().GameTime() - start);
            }
        }
        was = now;
    }
    (void)was;
    ASSERT_GE(shown.size(), 3u);
    // Indexing from the end lets an additional early sighting pass without shifting the three
    // times under test.
    EXPECT_NEAR(shown[shown.size() - 3], 2.0, 0.1);
    EXPECT_NEAR(shown[shown.size() - 2], 7.0, 0.1);
    EXPECT_NEAR(shown[shown.size() - 1], 12.0, 0.1);
}

} // namespace
} // namespace dressuptest
