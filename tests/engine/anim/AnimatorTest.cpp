/*
 * Exercises the animator's state machine: named states, transitions fired by triggers or by
 * elapsed time, and the log of triggers. Setting a trigger only marks it as pending, and the next
 * frame's animation step looks for a transition that can use it. The tests therefore alternate
 * between setting triggers and advancing frames, at 60 frames per second. Elapsed time is checked
 * by frame count, with the totals kept clear of the exact limit so that rounding cannot decide the
 * result.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "tests/support/Fixture.h"

using namespace engine;

namespace {

/// The guiding hand's model: idle until held, released from anywhere, back to idle when the release ends.
class AnimatorTest : public testsupport::EngineTest {
protected:
    // The base fixture is constructed first, so objects can already be created in this
    // initialiser. Idle is added first and no default is set, which makes it the starting state.
    AnimatorTest() : hand(GameObject::Create("hand").AddComponent<Animator>()) {
        hand.AddState("Idle");
        hand.AddState("Hold");
        hand.AddState("Release");
        hand.AddTransition("Idle", "Hold", "hold");
        hand.AddAnyStateTransition("Release", "release");
        // An empty trigger is accepted here because the exit time of 0.5 s gives the transition
        // its condition. Without an exit time the same call throws.
        hand.AddTransition("Release", "Idle", "", 0.5f);
        hand.OnStateEntered().AddListener([this](std::string s) { entered.push_back(std::move(s)); });
    }
    Animator& hand;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndATriggerMovesItOnTheNextAnimationStep) {
    EXPECT_EQ(hand.CurrentState(), "Idle");
    hand.SetTrigger("hold");
    EXPECT_EQ(hand.CurrentState(), "Idle") << "transitions are taken in the animation phase";
    EXPECT_TRUE(hand.IsTriggerSet("hold"));
    Frames(1);
    EXPECT_TRUE(hand.IsInState("Hold"));
    EXPECT_FALSE(hand.IsTriggerSet("hold")) << "the transition used it up";
    hand.SetTrigger("release");
    Frames(1);
    EXPECT_EQ(hand.CurrentState(), "Release");
    // The log keeps triggers that transitions have already used up, so it records what was
    // requested and not what is pending.
    EXPECT_EQ(hand.TriggerLog(), (std::vector<std::string>{"hold", "release"}));
    EXPECT_EQ(entered, (std::vector<std::string>{"Hold", "Release"}));
}

TEST_F(AnimatorTest, ATriggerWithNoTransitionFromTheCurrentStateWaitsUntilOneCanUseIt) {
    hand.Play("Hold");
    hand.SetTrigger("hold");
    Frames(3);
    EXPECT_EQ(hand.CurrentState(), "Hold");
    EXPECT_TRUE(hand.IsTriggerSet("hold"));
    // Play changes the state but leaves pending triggers alone, so the "hold" set earlier is still
    // there for the transition out of Idle.
    hand.Play("Idle");
    Frames(1);
    EXPECT_EQ(hand.CurrentState(), "Hold") << "the kept trigger fires once a transition can use it";

    hand.Play("Idle");
    hand.SetTrigger("hold");
    hand.ResetTrigger("hold");
    Frames(2);
    EXPECT_EQ(hand.CurrentState(), "Idle");
    // The two entries are the two SetTrigger calls in this test. Resetting removes the pending
    // mark only.
    EXPECT_EQ(hand.TriggerLog().size(), 2u) << "a reset trigger stays in the log";
}

TEST_F(AnimatorTest, ExitTimeEndsTheReleaseAndAnyStateTransitionsComeFirst) {
    hand.SetTrigger("hold");
    Frames(1);
    hand.SetTrigger("release");
    Frames(1);
    ASSERT_EQ(hand.CurrentState(), "Release");
    // 25 frames are about 0.417 s, short of the 0.5 s exit time. The six further frames make 31,
    // about 0.517 s, one frame beyond the limit. The frame that entered the state adds nothing to
    // its time.
    Frames(25);
    EXPECT_EQ(hand.CurrentState(), "Release");
    EXPECT_NEAR(hand.StateTime(), 25 / 60.0f, 1e-4f);
    Frames(6);
    EXPECT_EQ(hand.CurrentState(), "Idle");

    // In Idle with both triggers set, the any-state release wins; "hold" is kept for later.
    hand.SetTrigger("hold");
    // Set second on purpose, so the order in which the triggers were set cannot explain why the
    // release wins.
    hand.SetTrigger("release");
    Frames(1);
    EXPECT_EQ(hand.CurrentState(), "Release");
    EXPECT_TRUE(hand.IsTriggerSet("hold"));
}

TEST_F(AnimatorTest, TimeFollowsTheUpdateModeAndSpeed) {
    hand.Play("Release");
    Eng().SetTimeScale(0);
    // 40 frames are about 0.667 s of real time, more than the exit time, so only the stopped scale
    // can hold the state.
    Frames(40);
    EXPECT_EQ(hand.CurrentState(), "Release") << "scaled time is stopped";
    hand.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Frames(31);
    EXPECT_EQ(hand.CurrentState(), "Idle");

    hand.Play("Release");
    // The time scale is still zero, but the animator now follows unscaled time. 16 frames are
    // about 0.267 s, and doubled they give 0.533 s, past the exit time.
    hand.SetSpeed(2);
    Frames(16);
    EXPECT_EQ(hand.CurrentState(), "Idle") << "twice as fast: 0.5 s of state time in 16 frames";
}

TEST_F(AnimatorTest, HidingTheObjectReturnsToTheDefaultStateAndClearsTriggers) {
    hand.SetTrigger("hold");
    Frames(1);
    hand.SetTrigger("release");
    // The reset happens within this call, before another frame runs. It takes the animator out of
    // Hold and drops the pending release, so nothing stale fires when the object is shown again.
    hand.GetGameObject().SetActive(false);
    EXPECT_EQ(hand.CurrentState(), "Idle");
    EXPECT_FALSE(hand.IsTriggerSet("release"));
    Frames(2);
    EXPECT_EQ(hand.CurrentState(), "Idle") << "an inactive animator does not run";
    hand.GetGameObject().SetActive(true);
    hand.SetTrigger("hold");
    Frames(1);
    EXPECT_EQ(hand.CurrentState(), "Hold");
}

TEST_F(AnimatorTest, ModelErrorsThrowAndUnusedTriggersWarn) {
    EXPECT_THROW(hand.AddState("Idle"), ArgumentException);
    EXPECT_THROW(hand.AddState(""), ArgumentException);
    EXPECT_THROW(hand.AddTransition("Idle", "Missing", "x"), ArgumentException);
    // With neither a trigger nor an exit time the transition would have no condition, so it is
    // rejected.
    EXPECT_THROW(hand.AddTransition("Idle", "Hold", ""), ArgumentException);
    EXPECT_THROW(hand.Play("Missing"), ArgumentException);
    EXPECT_THROW(hand.SetDefaultState("Missing"), ArgumentException);
    // No transition names this trigger, so setting it warns. "hold" is used by one and stays
    // silent both before and after it is set.
    hand.SetTrigger("wave");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "trigger 'wave'"));
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Warning, "trigger 'hold'"));
    hand.SetTrigger("hold");
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Warning, "trigger 'hold'"));
}

// With no states there is no model to check a trigger against, so the unused-trigger warning does
// not apply and the triggers are just logged.
TEST_F(AnimatorTest, AnAnimatorWithoutStatesOnlyRecordsTriggers) {
    auto& bare = GameObject::Create("bare").AddComponent<Animator>();
    bare.SetTrigger("hold");
    bare.SetTrigger("release");
    Frames(2);
    EXPECT_EQ(bare.CurrentState(), "");
    EXPECT_EQ(bare.TriggerLog(), (std::vector<std::string>{"hold", "release"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    bare.ClearTriggerLog();
    EXPECT_TRUE(bare.TriggerLog().empty());
}

} // namespace
