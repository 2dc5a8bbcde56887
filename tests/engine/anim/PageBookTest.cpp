/*
 * Tests a book whose pages are turned by dragging a corner, checking the current paper number, the
 * spread on screen and how a turn ends. A turn starts with a drag call, moves with the follow call
 * of the same direction and is let go with a release. After that the page lands or falls back over
 * the next frames, and only then does the number change. The number and the displayed spread are
 * separate values that can differ after a raw write, which the wrap-around tests depend on.
 */
#include <gtest/gtest.h>

#include "engine/anim/PageBook.h"
#include "engine/core/Engine.h"
#include "tests/support/Fixture.h"

using namespace engine;

namespace {

/// Six papers, so the current paper stays within 1..5. Pages are 1 x 1.4 in the book's own units; the book
/// itself is scaled by 100 and moved, as a catalogue on a canvas would be.
class PageBookTest : public testsupport::EngineTest {
protected:
    PageBookTest() : book(GameObject::Create("book").AddComponent<PageBook>()) {
        book.GetTransform().SetPosition({0, 200, 0});
        book.GetTransform().SetLocalScale({100, 100, 1});
        book.SetPageSize({1, 1.4f});
        book.SetPaperCount(6);
        book.OnTurnEnded().AddListener([this](bool turned) { ended.push_back(turned); });
    }
    // The origin is the middle of the spine, so the outer edges lie one page width away at x = 1
    // and x = -1. The lower edge is at half the page height, 1.4 / 2 = 0.7, below it.
    static constexpr Vector3 kRightCorner{1, -0.7f, 0};
    static constexpr Vector3 kLeftCorner{-1, -0.7f, 0};
    // The inverse of PagePlanePoint for points in the page plane.
    Vector3 World(Vector3 plane) const { return book.GetTransform().TransformPoint(plane); }
    /// Frames until the page rests, at most `limit`; returns how many it took.
    int FramesUntilIdle(int limit = 120) {
        int n = 0;
        // The limit turns a page that never comes to rest into a failed expectation instead of an
        // endless loop.
        while (book.IsTurning() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    /// The catalogue's scripted turn: a reference point slides from one outer corner to the other in 1 s,
    /// and the dragged corner trails it, closing 10 x frame time of the gap each frame; then let go.
    void ScriptedTurn(bool forward) {
        const float dt = 1.0f / 60.0f;
        Vector3 pos = World(forward ? kRightCorner : kLeftCorner);
        Vector3 other = World(forward ? kLeftCorner : kRightCorner);
        // In world units, because the book is scaled by 100. The corners are 2 page units apart,
        // so this is -200 for a forward turn and 200 for a backward one.
        float dir = other.x - pos.x; // per second, over a 1 s turn
        Vector3 f = book.PagePlanePoint(pos);
        // A fatal assertion leaves only this helper, not the test that called it. It also requires
        // the helper to return void.
        ASSERT_TRUE(forward ? book.DragRightPageToPoint(f) : book.DragLeftPageToPoint(f));
        for (float elapsed = 0; elapsed < 1.0f;) {
            Frames(1);
            elapsed += dt;
            pos.x += dir * dt;
            Vector3 target = book.PagePlanePoint(pos);
            // At 60 frames per second the factor is 10 / 60, so the corner closes a sixth of the
            // gap each frame and stays behind the moving reference point, even at the end.
            f = Vector3::LerpUnclamped(f, target, Mathf::Clamp01(10 * dt));
            forward ? book.FollowPointRightToLeft(f) : book.FollowPointLeftToRight(f);
        }
        // Only lets go of the page. The landing needs further frames, which the caller has to run.
        book.ReleasePage();
    }
    PageBook& book;
    // Gets one entry for each turn that ends: true if the page went over, false if it fell back.
    std::vector<bool> ended;
};

// The book is first put on `from` and then given `value`. The last two fields describe the second
// call only.
struct SetterCase {
    const char* name;
    int from;
    int value;
    int expected;
    bool redraws;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const SetterCase& c, std::ostream* os) {
    *os << c.name;
}

class PageBookSetter : public PageBookTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(PageBookSetter, IgnoresTheSameValueAndOtherwiseClampsAndRedraws) {
    const auto& c = GetParam();
    book.SetCurrentPaper(c.from);
    ASSERT_EQ(book.CurrentPaper(), c.from);
    // Taken after the book has moved to its starting paper, so a redraw caused by that setup is
    // not counted.
    int redraws = book.RedrawCount();
    int notified = 0;
    book.OnRedraw().AddListener([&] { ++notified; });
    book.SetCurrentPaper(c.value);
    EXPECT_EQ(book.CurrentPaper(), c.expected);
    EXPECT_EQ(book.DisplayedPaper(), c.expected);
    EXPECT_EQ(book.RedrawCount() - redraws, c.redraws ? 1 : 0);
    EXPECT_EQ(notified, c.redraws ? 1 : 0);
}

// With six papers the range is 1..5, so 9 becomes 5 and -2 becomes 1. The last case shows that the
// comparison comes before the clamp: 6 differs from 5, so the setter goes on, clamps to 5 and
// redraws although the number ends up the same.
INSTANTIATE_TEST_SUITE_P(Cases, PageBookSetter,
                         ::testing::Values(SetterCase{"Unchanged", 3, 3, 3, false},
                                           SetterCase{"InRange", 3, 4, 4, true},
                                           SetterCase{"AboveTheLast", 3, 9, 5, true},
                                           SetterCase{"BelowTheFirst", 3, -2, 1, true},
                                           SetterCase{"PaperZeroIsBelowTheRange", 2, 0, 1, true},
                                           SetterCase{"ClampedBackToTheSameStillRedraws", 5, 6, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageBookTest, RawWriteChangesTheNumberButNotTheSpreadOnScreen) {
    book.SetCurrentPaper(5);
    int redraws = book.RedrawCount();
    book.SetCurrentPaperRaw(1);
    EXPECT_EQ(book.CurrentPaper(), 1);
    EXPECT_EQ(book.DisplayedPaper(), 5);
    EXPECT_EQ(book.RedrawCount(), redraws);
    // The written number is already 1, so the setter does nothing and the screen still shows 5. To
    // bring the two back together, the setter needs a value that differs from the raw one, as 2
    // differs from 42 below.
    book.SetCurrentPaper(1);
    EXPECT_EQ(book.RedrawCount(), redraws) << "the setter compares with the written number";
    book.SetCurrentPaperRaw(42);
    EXPECT_EQ(book.CurrentPaper(), 42) << "a raw write is not clamped";
    book.SetCurrentPaper(2);
    EXPECT_EQ(book.DisplayedPaper(), 2);
}

TEST_F(PageBookTest, FlippableRangeFollowsThePapersUnlessSet) {
    EXPECT_EQ(book.FirstFlippablePaper(), 1);
    EXPECT_EQ(book.LastFlippablePaper(), 5);
    book.SetCurrentPaper(5);
    // Narrowing the range pulls a current paper outside it back in and redraws, here from 5 to 3.
    book.SetFlippableRange(2, 3);
    EXPECT_EQ(book.LastFlippablePaper(), 3);
    EXPECT_EQ(book.CurrentPaper(), 3);
    EXPECT_EQ(book.DisplayedPaper(), 3);
    // With only the first paper given, the upper end follows the paper count again: 6 - 1 = 5, and
    // 2 once there are three papers.
    book.SetFlippableRange(0);
    EXPECT_EQ(book.LastFlippablePaper(), 5);
    book.SetPaperCount(3);
    EXPECT_EQ(book.LastFlippablePaper(), 2);
    EXPECT_EQ(book.CurrentPaper(), 2);
    book.SetPaperCount(0);
    // No papers would give an upper end of -1, which is raised to the first paper, set to 0 above.
    EXPECT_EQ(book.LastFlippablePaper(), 0) << "never below the first";
    EXPECT_THROW(book.SetFlippableRange(3, 2), ArgumentException);
    EXPECT_THROW(book.SetPaperCount(-1), ArgumentOutOfRangeException);
}

TEST_F(PageBookTest, PagePlanePointIsTheBooksLocalPlane) {
    // The book's position is subtracted and its scale divided out: (50 - 0) / 100 = 0.5 and (130 -
    // 200) / 100 = -0.7. The depth of 9 is dropped.
    EXPECT_EQ(book.PagePlanePoint({50, 130, 9}), (Vector3{0.5f, -0.7f, 0}));
    book.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // This point is 100 units straight above the book. After a quarter turn that direction is the
    // book's own x axis, so it reads as one unit along x.
    EXPECT_EQ(book.PagePlanePoint({0, 300, 0}), (Vector3{1, 0, 0}));
}

// The release position is in page units, with the spine at 0. Forward turns move towards negative
// x and backward turns towards positive x.
struct ReleaseCase {
    const char* name;
    bool forward;
    float releaseX;
    bool turned;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class PageBookRelease : public PageBookTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PageBookRelease, PastTheMiddleTheTurnFinishesElseThePageFallsBack) {
    const auto& c = GetParam();
    book.SetCurrentPaper(3);
    ASSERT_TRUE(c.forward ? book.DragRightPageToPoint(kRightCorner) : book.DragLeftPageToPoint(kLeftCorner));
    EXPECT_EQ(book.TurnDirection(), c.forward ? PageTurnDirection::Forward : PageTurnDirection::Backward);
    // A forward turn lifts the current paper, while a backward turn brings back the one before it.
    EXPECT_EQ(book.TurningPaper(), c.forward ? 3 : 2);
    EXPECT_EQ(book.TurnProgress(), 0.0f);
    Vector3 to{c.releaseX, -0.5f, 0};
    c.forward ? book.FollowPointRightToLeft(to) : book.FollowPointLeftToRight(to);
    float progress = book.TurnProgress();
    // Progress is the share of the two-unit path covered from the starting edge. A forward corner
    // at -0.6 gives (1 + 0.6) / 2 = 0.8, and a backward corner at 0.5 gives (1 + 0.5) / 2 = 0.75.
    // Height plays no part.
    EXPECT_NEAR(progress, c.forward ? (1 - c.releaseX) / 2 : (1 + c.releaseX) / 2, 1e-6f);
    EXPECT_EQ(book.CornerPoint(), to);

    book.ReleasePage();
    EXPECT_EQ(book.TurnState(), c.turned ? PageTurnState::Finishing : PageTurnState::FallingBack);
    EXPECT_EQ(book.CurrentPaper(), 3) << "the number changes when the page has landed";
    Frames(1);
    // A page near its end may land within this single frame, and there is then no progress left to
    // compare.
    if (book.IsTurning()) {
        EXPECT_EQ(book.TurnProgress() > progress, c.turned) << "the page keeps moving the chosen way";
    }
    FramesUntilIdle();
    int expected = c.turned ? (c.forward ? 4 : 2) : 3;
    EXPECT_EQ(book.CurrentPaper(), expected);
    EXPECT_EQ(book.DisplayedPaper(), expected);
    EXPECT_EQ(ended, std::vector<bool>{c.turned});
    EXPECT_EQ(book.TurnDirection(), PageTurnDirection::None);
    EXPECT_EQ(book.TurningPaper(), -1);
}

// The middle itself does not count as past it. At x = 0 progress is exactly 0.5 and the page falls
// back, while at -0.02 it is 0.51 and the turn finishes.
INSTANTIATE_TEST_SUITE_P(Cases, PageBookRelease,
                         ::testing::Values(ReleaseCase{"ForwardFarPast", true, -0.6f, true},
                                           ReleaseCase{"ForwardJustPast", true, -0.02f, true},
                                           ReleaseCase{"ForwardAtTheSpine", true, 0.0f, false},
                                           ReleaseCase{"ForwardShort", true, 0.4f, false},
                                           ReleaseCase{"BackwardPast", false, 0.5f, true},
                                           ReleaseCase{"BackwardShort", false, -0.3f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageBookTest, TheLandingTakesItsShareOfTheAutoTurnTimeOnScaledTime) {
    book.SetAutoTurnTime(0.6f);
    ASSERT_TRUE(book.DragRightPageToPoint(kRightCorner));
    book.FollowPointRightToLeft({-0.5f, 0, 0}); // progress 0.75: a quarter of the way is left, 0.15 s
    book.ReleasePage();
    Eng().SetTimeScale(0);
    // Half a second of real time passes, more than the landing needs, but none of it counts while
    // the scale is zero.
    Frames(30);
    EXPECT_TRUE(book.IsTurning());
    Eng().SetTimeScale(1);
    // The 0.15 s that remain are 9 frames. Stopping at 8 and then at 10 brackets the landing
    // without depending on rounding in the ninth.
    Frames(8);
    EXPECT_TRUE(book.IsTurning());
    Frames(2);
    EXPECT_FALSE(book.IsTurning());
    EXPECT_EQ(book.CurrentPaper(), 2);

    book.SetAutoTurnTime(0);
    ASSERT_TRUE(book.DragRightPageToPoint(kRightCorner));
    book.FollowPointRightToLeft({-0.5f, 0, 0});
    // The turn ends inside this call, so listeners can be told of its end before ReleasePage
    // returns.
    book.ReleasePage();
    EXPECT_FALSE(book.IsTurning()) << "without an auto-turn time the page lands at once";
    EXPECT_EQ(book.CurrentPaper(), 3);
}

TEST_F(PageBookTest, TurnsBeyondTheRangeAndMismatchedCallsAreRefused) {
    book.SetCurrentPaper(5);
    EXPECT_FALSE(book.DragRightPageToPoint(kRightCorner)) << "nothing after the last flippable paper";
    book.SetCurrentPaper(1);
    EXPECT_FALSE(book.DragLeftPageToPoint(kLeftCorner)) << "nothing before the first";
    // Releasing with no drag in progress is ignored.
    book.ReleasePage();
    EXPECT_FALSE(book.IsTurning());

    ASSERT_TRUE(book.DragRightPageToPoint(kRightCorner));
    EXPECT_FALSE(book.DragRightPageToPoint({0, 0, 0})) << "one drag at a time";
    book.FollowPointLeftToRight({-0.9f, 0, 0});
    EXPECT_EQ(book.TurnProgress(), 0.0f) << "a backward follow does not move a forward drag";
    // This far out the formula gives (1 + 3) / 2 = 2, which is limited to 1. Even at full progress
    // the turn does not end by itself, so no end is reported until the page is released.
    book.FollowPointRightToLeft({-3, 0, 0});
    EXPECT_EQ(book.TurnProgress(), 1.0f) << "progress stays within 0..1";
    EXPECT_TRUE(ended.empty());
}

TEST_F(PageBookTest, ANewDragOrASetterWhileThePageLandsEndsThatTurnFirst) {
    book.SetCurrentPaper(2);
    book.DragRightPageToPoint(kRightCorner);
    book.FollowPointRightToLeft({-0.6f, 0, 0});
    book.ReleasePage();
    ASSERT_TRUE(book.IsTurning());
    // The page in the air is landed first, which moves the number from 2 to 3, and the new drag
    // then starts from there. That is why the turning paper is 3.
    ASSERT_TRUE(book.DragRightPageToPoint(kRightCorner));
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_EQ(book.CurrentPaper(), 3);
    EXPECT_EQ(book.TurningPaper(), 3);

    // Progress is only 0.25 here, so the release starts a fall back. The setter below ends it with
    // false and then applies its own value.
    book.FollowPointRightToLeft({0.5f, 0, 0});
    book.ReleasePage();
    book.SetCurrentPaper(5);
    EXPECT_EQ(ended, (std::vector<bool>{true, false}));
    EXPECT_FALSE(book.IsTurning());
    EXPECT_EQ(book.CurrentPaper(), 5);
}

TEST_F(PageBookTest, HidingTheBookMidDragLandsThePageAtOnce) {
    book.SetCurrentPaper(2);
    book.DragLeftPageToPoint(kLeftCorner);
    book.FollowPointLeftToRight({0.4f, 0, 0});
    // No release is needed and no frame runs. Progress is (1 + 0.4) / 2 = 0.7, past the middle, so
    // the page goes over and the number drops to 1 within this call.
    book.GetGameObject().SetActive(false);
    EXPECT_FALSE(book.IsTurning());
    EXPECT_EQ(book.CurrentPaper(), 1);
    EXPECT_EQ(ended, std::vector<bool>{true});
}

TEST_F(PageBookTest, TheCatalogueTurnLandsWithinATenthOfASecondAfterRelease) {
    book.SetCurrentPaper(2);
    ScriptedTurn(true);
    // The reference point moves 2 / 60 of a unit per frame and the corner closes a sixth of the
    // gap, so the lag settles near 0.167. The corner ends around x = -0.83, about 0.92 of the way,
    // and only a small share of the auto-turn time is left.
    EXPECT_GT(book.TurnProgress(), 0.8f) << "the trailing corner is well past the spine at release";
    EXPECT_LE(FramesUntilIdle(), 6);
    EXPECT_EQ(book.CurrentPaper(), 3);
    ScriptedTurn(false);
    EXPECT_LE(FramesUntilIdle(), 6);
    EXPECT_EQ(book.CurrentPaper(), 2);
    EXPECT_EQ(ended, (std::vector<bool>{true, true}));
}

TEST_F(PageBookTest, ForwardWrapOnTheLastPaperKeepsItsSpreadUntilTheTurnLandsOnPaperTwo) {
    // From this paper a forward drag would be refused as beyond the range. Paper 1 allows it, so
    // the number has to be rewritten before the turn starts.
    book.SetCurrentPaper(5);
    // The catalogue's wrap: the number becomes 1 without redraw, then the right page turns.
    book.SetCurrentPaperRaw(1);
    int redraws = book.RedrawCount();
    ScriptedTurn(true);
    EXPECT_EQ(book.DisplayedPaper(), 5) << "the last spread stays under the turning page";
    EXPECT_EQ(book.RedrawCount(), redraws);
    FramesUntilIdle();
    // The landing counts on from the written number, 1 + 1 = 2, and only then does the displayed
    // spread catch up.
    EXPECT_EQ(book.CurrentPaper(), 2);
    EXPECT_EQ(book.DisplayedPaper(), 2);
}

TEST_F(PageBookTest, BackwardWrapOnTheFirstPaperJumpsToTheLastAndTurnsBackFromThere) {
    ASSERT_EQ(book.CurrentPaper(), 1);
    EXPECT_FALSE(book.DragLeftPageToPoint(book.PagePlanePoint(World(kLeftCorner))));
    // Unlike the forward wrap, this uses the redrawing setter, so the last spread is on screen
    // before the page starts to turn back. The turn then lands on 5 - 1 = 4.
    book.SetCurrentPaper(book.LastFlippablePaper());
    EXPECT_EQ(book.DisplayedPaper(), 5);
    ScriptedTurn(false);
    FramesUntilIdle();
    EXPECT_EQ(book.CurrentPaper(), 4);
    EXPECT_EQ(ended, std::vector<bool>{true});
}

} // namespace
