/*
 * Checks how sequences schedule, loop and end the tweens placed in them, by stepping frames of
 * 1/60 s and reading transforms, callback counters and frame numbers. Append adds a part after the
 * current end, Join runs it beside the previous one, and Insert places it at a given time. Once
 * added, a part is driven by its sequence, so killing, completing, looping and clock choice act on
 * the whole. Sequences have to be assembled before their first step, as the last test shows.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFakes.h"

using namespace engine;
using tweentest::FakeImage;
using tweentest::FakeRect;
using tweentest::TweenTest;
using tweentest::Waiter;
using tweentest::X;

namespace {

using SequenceTest = TweenTest;


TEST_F(SequenceTest, ABounceGoesDownThenUpOnUnscaledTimeAndCompletesAfterBothParts) {
    Transform& t = Make("Button").GetTransform();
    int completions = 0;
    int64_t completedAt = 0;
    Sequence bounce = Tweens::NewSequence();
    bounce.Append(Tweens::Scale(t, 0.9f, 0.15f).SetEase(Ease::OutQuint))
        .Append(Tweens::Scale(t, 1, 0.1f).SetEase(Ease::OutQuint))
        .SetUpdate(UpdateMode::Normal, true)
        .OnComplete([&] {
            ++completions;
            completedAt = Time::FrameCount();
        });
    // Parts in a row add up: 0.15 + 0.1 = 0.25 s, or 15 frames.
    EXPECT_NEAR(bounce.Duration(), 0.25f, 1e-6f);
    // The sequence was set to unscaled time, so it keeps running at time scale zero.
    Eng().SetTimeScale(0);
    // Nine frames are 0.15 s, exactly the length of the downward part.
    Frames(9);
    EXPECT_NEAR(t.LocalScale().x, 0.9f, 1e-5f);
    Frames(5);
    EXPECT_LT(t.LocalScale().x, 1.0f);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(t.LocalScale(), Vector3::one());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAt, 15);
}

TEST_F(SequenceTest, ARoutineWaitsForJoinedPartsThatRunTogether) {
    GameObject& stacy = Make("Stacy");
    Transform& t = stacy.GetTransform();
    auto& waiter = stacy.AddComponent<Waiter>();
    Sequence falls = Tweens::NewSequence();
    falls.Append(Tweens::LocalMoveY(t, -4.7f, 0.3f).SetEase(Ease::InQuad))
        .Join(Tweens::LocalRotate(t, {0, 0, 90}, 0.3f).SetEase(Ease::InQuad));
    // Joined parts overlap, so the length is that of one part and not 0.6 s.
    EXPECT_NEAR(falls.Duration(), 0.3f, 1e-6f);
    waiter.StartRoutine(waiter.WaitFor(falls));
    // Half of the 18 frames; InQuad at 0.5 is 0.25, hence a quarter of both the move and the turn.
    Frames(9);
    EXPECT_NEAR(t.LocalPosition().y, -4.7f * 0.25f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(t.LocalRotation(), Quaternion::identity()), 90 * 0.25f, 0.05f);
    Frames(9);
    EXPECT_EQ(t.LocalPosition().y, -4.7f);
    EXPECT_LT(Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(0, 0, 90)), 0.05f);
    // The sequence ends in frame 18 after that frame's routines have run, so the waiting routine
    // continues in frame 19.
    EXPECT_TRUE(waiter.resumed.empty());
    Frames(1);
    EXPECT_EQ(waiter.resumed, (std::vector<int64_t>{19}));
}

TEST_F(SequenceTest, ADabSequenceOnTheFixedStepStartsEachMoveOnTime) {
    // A leading pause, a half move left, then three right-left pairs, every move easing in-out sine.
    Eng().SetFixedDeltaTime(0.02f);
    auto& copy = Make("Copy").AddComponent<FakeRect>();
    auto& slot = Make("Slot").AddComponent<FakeImage>();
    const float c = 20, d = 0.2f;
    std::vector<double> starts;
    // Records the fixed time at which the move starts. The first half move below is made without
    // this helper, so starts gets six entries and not seven.
    auto move = [&](float x, float duration) {
        return Tweens::AnchorPos(copy, {x, 0}, duration).SetEase(Ease::InOutSine).OnStart([&] {
            starts.push_back(Eng().FixedTime());
        });
    };
    int completions = 0;
    Sequence dab = Tweens::NewSequence();
    dab.AppendInterval(0.1f).Append(Tweens::AnchorPos(copy, {-c, 0}, d / 2).SetEase(Ease::InOutSine));
    for (int i = 0; i < 3; ++i) {
        dab.Append(move(c, d)).Append(move(-c, d));
    }
    dab.SetUpdate(UpdateMode::Fixed).OnComplete([&] { ++completions; });
    slot.color = Color::clear();
    // Runs 1.2 s on the same fixed clock, so it is finished before the 1.4 s sequence ends.
    Tweens::Tint(slot, Color::white(), 0.1f + 5.5f * d).SetUpdate(UpdateMode::Fixed);
    // The pause of 0.1 s, half a move and six full moves of 0.2 s make 1.4 s.
    EXPECT_NEAR(dab.Duration(), 0.1f + 6.5f * d, 1e-5f);

    Frames(30); // 0.5 s: 25 fixed steps
    Eng().SetTimeScale(0);
    // Time scale zero stops the fixed steps, so the position must hold through the next 60 frames.
    Vector3 held = copy.position;
    Frames(60);
    EXPECT_EQ(copy.position, held);
    Eng().SetTimeScale(1);
    Frames(54); // 1.4 s in all: 70 fixed steps
    ASSERT_EQ(starts.size(), 6u);
    for (size_t i = 0; i < starts.size(); ++i) {
        // The 0.1 s pause and the 0.1 s half move put the first recorded start at 0.2 s; the sixth
        // follows at 1.2 s.
        EXPECT_NEAR(starts[i], 0.2 + 0.2 * static_cast<double>(i), 1e-6) << "move " << i;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(copy.position.x, -c, 1e-4f);
    EXPECT_EQ(slot.color, Color::white());
}

TEST_F(SequenceTest, AnInsertedPartStartsAtItsOwnTime) {
    Transform& a = Make("A").GetTransform();
    Transform& b = Make("B").GetTransform();
    int64_t bStarted = 0;
    Sequence s = Tweens::NewSequence();
    // The first part ends at 0.25 s, which leaves a gap of 0.25 s before the inserted one begins.
    s.Append(Tweens::LocalMoveX(a, 10, 0.25f)).Insert(0.5f, Tweens::LocalMoveX(b, 10, 0.25f).OnStart([&] {
        bStarted = Time::FrameCount();
    }));
    EXPECT_NEAR(s.Duration(), 0.75f, 1e-6f);
    // One frame short of 0.5 s: the first part has long ended and the inserted one has not moved.
    Frames(29);
    EXPECT_EQ(X(a), 10.0f);
    EXPECT_EQ(X(b), 0.0f);
    Frames(16);
    EXPECT_EQ(bStarted, 30);
    EXPECT_EQ(X(b), 10.0f);
}

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    std::vector<std::pair<int, float>> checks; // (frames stepped so far, expected x)
    // Total OnStart calls of both parts over the two passes.
    int partStarts;
};

class SequenceLoopTest : public TweenTest, public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoopTest, ALoopingSequenceRewindsOrPlaysBack) {
    const SequenceLoopCase& c = GetParam();
    Transform& t = Make().GetTransform();
    int partStarts = 0, completions = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(t, 10, 0.25f).SetEase(Ease::Linear).OnStart([&] { ++partStarts; }))
        .Append(Tweens::LocalMoveX(t, 20, 0.25f).SetEase(Ease::Linear).OnStart([&] { ++partStarts; }))
        .SetLoops(2, c.type)
        .OnComplete([&] { ++completions; });
    int stepped = 0;
    for (auto [frames, x] : c.checks) {
        // The checks hold running totals, so just the difference is stepped; they must be listed
        // in rising order.
        Frames(frames - stepped);
        stepped = frames;
        EXPECT_NEAR(X(t), x, 1e-3f) << "after " << frames << " frames";
    }
    // Runs well past the end, so that a repeated start or completion would show in the counters.
    Frames(60);
    EXPECT_EQ(partStarts, c.partStarts);
    EXPECT_EQ(completions, 1);
}

// Each part lasts 15 frames. With Restart, frame 30 reads 0 because the end of the first pass
// rewinds, and both parts start twice. With Yoyo, frame 37 is 7 frames into the way back, 20 - 10
// * 7 / 15 = 15.33, and playing backwards does not call OnStart again.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SequenceLoopTest,
    ::testing::Values(
        SequenceLoopCase{
            "Restart", LoopType::Restart, {{15, 10}, {29, 20 - 10.0f / 15}, {30, 0}, {45, 10}, {60, 20}}, 4},
        SequenceLoopCase{
            "Yoyo", LoopType::Yoyo, {{15, 10}, {30, 20}, {37, 20 - 10.0f * 7 / 15}, {45, 10}, {60, 0}}, 2}),
    [](const ::testing::TestParamInfo<SequenceLoopCase>& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, APartsOwnDelayHoldsItsStartValueInEveryPass) {
    Transform& t = Make().GetTransform();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(t, 10, 0.25f).SetEase(Ease::Linear).SetDelay(0.25f)).SetLoops(2);
    // A pass is 15 frames of delay and 15 of movement, so frame 29 is 14 frames into the move.
    Frames(29);
    EXPECT_NEAR(X(t), 10.0f * 14 / 15, 1e-3f);
    Frames(1);
    EXPECT_EQ(X(t), 0.0f);
    // Frame 40 lies in the second pass's delay, which holds the start value again.
    Frames(10);
    EXPECT_EQ(X(t), 0.0f);
    Frames(20);
    EXPECT_EQ(X(t), 10.0f);
}

TEST_F(SequenceTest, KillingASequenceByItsOwnerFreezesItsParts) {
    GameObject& go = Make("Button");
    auto& owner = go.AddComponent<FakeRect>();
    Transform& t = go.GetTransform();
    int callbacks = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(t, 10, 0.5f).OnComplete([&] { ++callbacks; }))
        .Append(Tweens::LocalMoveX(t, 20, 0.5f).OnStart([&] { ++callbacks; }))
        .SetOwner(owner)
        .OnComplete([&] { ++callbacks; });
    // Twenty frames stop inside the first part, which lasts 30, so no callback is due yet.
    Frames(20);
    float frozen = X(t);
    // The sequence counts as one tween here; its two parts are not counted.
    EXPECT_EQ(Tweens::Kill(owner), 1);
    Frames(60);
    EXPECT_EQ(X(t), frozen);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompletingASequenceEndsEveryPartAndRunsEachCompletionOnce) {
    Transform& a = Make("A").GetTransform();
    Transform& b = Make("B").GetTransform();
    std::vector<std::string> calls;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(a, 10, 0.5f).OnComplete([&] { calls.push_back("a"); }))
        .Append(Tweens::LocalMoveX(b, 10, 0.5f).OnComplete([&] { calls.push_back("b"); }))
        .OnComplete([&] { calls.push_back("sequence"); });
    Frames(10);
    // The second part has not started yet, but still has to reach its end and run its completion,
    // in playing order and ahead of the sequence's own.
    s.Complete();
    EXPECT_EQ(X(a), 10.0f);
    EXPECT_EQ(X(b), 10.0f);
    Frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "sequence"}));
}

TEST_F(SequenceTest, APartWhoseTargetIsDestroyedIsSkippedWhileTheRestPlays) {
    GameObject& doomed = Make("Doomed");
    Transform& kept = Make("Kept").GetTransform();
    int completions = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(doomed.GetTransform(), 10, 0.5f))
        .Join(Tweens::LocalMoveX(kept, 10, 0.5f))
        .OnComplete([&] { ++completions; });
    Frames(10);
    // Removes one target in mid-move; the 30 frames that follow take the other part past its end
    // at frame 30.
    DestroyImmediate(doomed);
    Frames(30);
    EXPECT_EQ(X(kept), 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

TEST_F(SequenceTest, ASequenceTakesOverItsPartsAndCannotChangeOnceStarted) {
    Transform& t = Make().GetTransform();
    Tween part = Tweens::LocalMoveX(t, 10, 0.5f);
    Sequence s = Tweens::NewSequence();
    s.Append(part);
    // Appending uses up the single tween's handle; from here on the part is controlled through the
    // sequence.
    EXPECT_FALSE(part.IsActive());
    EXPECT_TRUE(s.IsActive());
    // A sequence cannot be a part of another one.
    EXPECT_THROW(s.Append(Tweens::NewSequence()), ArgumentException);
    // The first step fixes the contents, so adding anything afterwards throws.
    Frames(1);
    EXPECT_THROW(s.Append(Tweens::LocalMoveX(t, 0, 0.5f)), InvalidOperationException);
    EXPECT_THROW(s.AppendInterval(1), InvalidOperationException);
    // The rule also holds the other way round: a tween that has already stepped cannot be put into
    // a new sequence.
    Tween started = Tweens::Scale(t, 2, 1);
    Frames(1);
    Sequence late = Tweens::NewSequence();
    EXPECT_THROW(late.Append(started), InvalidOperationException);
}

} // namespace
