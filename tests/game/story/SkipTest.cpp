/*
 * Exercises the chapter's skip in its two places, during the scenes and on the writing page. Each
 * place is tried on a first play, where the skip acts at once, and on a later play, where it waits
 * for a rewarded ad. The tests start a chapter, advance the clock to a chosen moment, skip, and
 * then read the chapter's state, the sent events and the log. The fixture leaves the first-play
 * flag false, so a test of the free skip must set it before Start.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "tests/game/story/StoryFixture.h"

namespace {

using namespace storytest;

class SkipTest : public StoryTest {
protected:
    /// A tween of the application that has nothing to do with the chapter.
    engine::Tween Outsider() {
        // The move lasts 60 seconds, far longer than the test that uses it runs before the skip,
        // so finding it inactive means it was stopped and did not finish by itself.
        outsider = &engine::GameObject::Create("Outsider");
        return engine::Tweens::Move(outsider->GetTransform(), {5, 5, 0}, 60);
    }
    bool SkipShown() const { return chapter->skipButton->GetGameObject().ActiveSelf(); }
    /// Plays on until the writing page's skip button is back.
    bool AdvanceToWritingPage(double limit = 120) {
        // Both conditions are needed: the button also shows before the snapshot, and once the
        // snapshot is taken it stays hidden until the writing page.
        return AdvanceUntil([this] { return Captured() && SkipShown(); }, limit);
    }
    const std::string& Shown(const engine::Ref<engine::TextLabel>& text) const { return text->GetText(); }
    engine::GameObject* outsider = nullptr;
};

TEST_F(SkipTest, OnTheFirstPlayASkipIsFreeAndStopsEverythingAtThatMoment) {
    SetFirstPlay(true);
    Start(0);
    engine::Tween other = Outsider();
    Advance(3.0); // Stacy's first line is typing.
    engine::GameObject& bubble = *chapter->BubbleOf(Named("Stacy"));
    ASSERT_TRUE(bubble.ActiveSelf());
    // Copied before the skip, while the line is partly typed, so that the later comparison shows
    // whether typing went on.
    const std::string typed = bubble.GetComponentInChildren<engine::TextLabel>()->VisibleText();
    const engine::Vector3 stacy = Named("Stacy")->GetTransform().LocalPosition();

    PressSkip();
    EXPECT_TRUE(Captured()) << "the snapshot is taken in the frame of the skip";
    EXPECT_FALSE(SkipShown());
    EXPECT_FALSE(other.IsActive()) << "every animation of the application is killed";
    EXPECT_EQ(LogsStartingWith(engine::LogLevel::Info, "Screenshot saved: "), 1u);
    EXPECT_EQ(SentEvents("Skipstory").size(), 1u);

    // Half a second gives any surviving tween or typing step time to change the bubble, the text
    // or the figure.
    Advance(0.5);
    EXPECT_TRUE(bubble.ActiveSelf()) << "the line's hide step never runs";
    EXPECT_EQ(bubble.GetComponentInChildren<engine::TextLabel>()->VisibleText(), typed);
    EXPECT_EQ(Named("Stacy")->GetTransform().LocalPosition(), stacy);
    // The chapter must still reach its end although the running animations were killed.
    EXPECT_TRUE(PlayToPopup());
}

// One way the ad can end: the first two flags configure the ad service, while granted is the
// outcome the test expects from them.
struct AdCase {
    const char* name;
    bool fails;
    bool neverCloses;
    bool granted;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const AdCase& c, std::ostream* os) {
    *os << c.name;
}
class SkipByAd : public SkipTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(SkipByAd, AfterTheFirstPlayASkipCostsARewardedAd) {
    const AdCase& c = GetParam();
    Settings().mediation.rewarded.failToDisplay = c.fails;
    Settings().mediation.rewarded.neverClose = c.neverCloses;
    Start(1);
    Advance(2.5);
    PressSkip();
    EXPECT_FALSE(Captured()) << "nothing happens before the ad's answer";
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(SentEvents("Skipstory").size(), 1u) << "sent whatever the ad does";

    // Long enough for a granted ad to lead to the snapshot, yet at 6.5 seconds in all the chapter
    // has not reached its snapshot unaided. That is why Captured can be compared with granted
    // directly.
    Advance(4.0);
    EXPECT_EQ(Captured(), c.granted);
    if (!c.granted) {
        EXPECT_FALSE(SkipShown()) << "a refused skip leaves the button hidden";
        EXPECT_TRUE(AdvanceToCapture()) << "the chapter plays on to its snapshot";
    }
    EXPECT_TRUE(PlayToPopup());
    // Counted again at the end, so an ad's late answer or the chapter playing on may not send a
    // second event or save a second screenshot.
    EXPECT_EQ(SentEvents("Skipstory").size(), 1u);
    EXPECT_EQ(LogsStartingWith(engine::LogLevel::Info, "Screenshot saved: "), 1u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SkipByAd,
                         ::testing::Values(AdCase{"Rewarded", false, false, true},
                                           AdCase{"FailsToShow", true, false, false},
                                           AdCase{"NeverCloses", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkipTest, ASkipAfterTheSnapshotBeganChangesNothing) {
    Start(2);
    ASSERT_TRUE(AdvanceToCapture());
    // Called directly and not through the button, so the check rests on the method's own behaviour
    // once the snapshot has begun.
    chapter->StopStory();
    EXPECT_FALSE(SkipShown());
    EXPECT_TRUE(SentEvents("Skipstory").empty());
    EXPECT_EQ(LogsStartingWith(engine::LogLevel::Info, "Screenshot saved: "), 1u);
}

TEST_F(SkipTest, OnTheWritingPageAFreeSkipShowsBothTextsAndHandsOverTwoSecondsLaterEvenWhenTimeStands) {
    SetFirstPlay(true);
    Start(6);
    ASSERT_TRUE(AdvanceToWritingPage());
    EXPECT_EQ(Shown(chapter->storyDetailText), "") << "its typing has not begun";
    // With game time stopped, the handover below can only come from a delay that ignores the time
    // scale.
    Eng().SetTimeScale(0);
    PressSkip();
    EXPECT_EQ(Shown(chapter->storyContentText), "Left Out");
    EXPECT_EQ(Shown(chapter->storyDetailText),
              "Bella felt forgotten and ran away. Tomorrow we'll show her that she is our friend.");
    EXPECT_TRUE(chapter->storyContentText->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(chapter->storyDetailText->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(SentEvents("Skipstory2").size(), 1u);
    // The two steps bracket the two-second delay: the popup is still closed at 1.9 seconds and
    // open at 2.1.
    Advance(1.9);
    EXPECT_FALSE(PopupOpen());
    Advance(0.2);
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(chapter->isDone);
    chapter->StopStoryWriting();
    EXPECT_EQ(SentEvents("Skipstory2").size(), 1u) << "no event once the chapter is done";
}

TEST_F(SkipTest, OnTheWritingPageAfterTheFirstPlayTheSkipWaitsForTheAd) {
    Start(7);
    ASSERT_TRUE(AdvanceToWritingPage());
    PressSkip();
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(SentEvents("Skipstory2").size(), 1u);
    // Unlike the free skip, the press alone must not fill in the text; that waits for the ad's
    // answer.
    EXPECT_EQ(Shown(chapter->storyDetailText), "");
    const std::string detail = "A sunny afternoon with Eric and Stacy. Good friends make every day brighter.";
    // The page goes on while the ad shows; its typing alone would take 4.6 s.
    EXPECT_TRUE(AdvanceUntil([&] { return Shown(chapter->storyDetailText) == detail; }, 3))
        << "granted: both texts in full at once";
    // The limit is the two-second handover plus a small margin, so a chapter that finished at its
    // normal pace would fail here.
    EXPECT_TRUE(PlayToPopup(2.1));
}

} // namespace
