/*
 * Tests single tweens end to end: timing within a frame, delays, loops, killing and completing,
 * clocks, vanished targets, failing callbacks and waiting routines. Each test makes tweens through
 * Tweens, steps frames of 1/60 s and reads the target, the callbacks or the Tween handle. Within a
 * frame, Update and the routines run before the animation phase that steps normal tweens, and
 * LateUpdate runs after it; many expected frame numbers rest on that order. The two table-driven
 * suites, for shortcuts and for loops, take their cases from the lists further down.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFakes.h"

using namespace engine;
using testsupport::Probe;
using tweentest::FakeCanvasGroup;
using tweentest::FakeImage;
using tweentest::FakeRect;
using tweentest::FakeSlider;
using tweentest::TweenTest;
using tweentest::Waiter;
using tweentest::X;

namespace {

using TweenKillTest = TweenTest;
using TweenClockTest = TweenTest;
using TweenTargetTest = TweenTest;
using TweenRoutineTest = TweenTest;


// --- Main path and timing ---------------------------------------------------------------------

TEST_F(TweenTest, AMoveFollowsTheDefaultEaseAndCompletesOnceAtItsEnd) {
    Transform& t = Make().GetTransform();
    int completions = 0;
    // No ease is set here, so the default applies, which is OutQuad: at half time 0.5 * (2 - 0.5)
    // = 0.75.
    Tween tween = Tweens::Move(t, {10, 0, 0}, 0.5f).OnComplete([&] { ++completions; });

    Frames(15);
    EXPECT_NEAR(t.Position().x, 10 * 0.75f, 1e-3f); // OutQuad at half time
    // Frame 29 of 30, the last one in which the tween is still active.
    Frames(14);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(t.Position().x, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // Steps on after the end to show that the completion does not run again.
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenMadeBetweenFramesFirstStepsInTheNextFramesAnimationPhase) {
    GameObject& go = Make();
    auto& probe = go.AddComponent<Probe>();
    Transform& t = go.GetTransform();
    // Starts at -1, a value the tween does not produce, so a probe callback that did not run is
    // noticed.
    float seenInUpdate = -1, seenInLateUpdate = -1;
    probe.onUpdate = [&] { seenInUpdate = X(t); };
    probe.onLateUpdate = [&] { seenInLateUpdate = X(t); };
    Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear);

    Frames(1);
    // Update comes before the animation phase and still sees the start value; LateUpdate of the
    // same frame sees the first step.
    EXPECT_EQ(seenInUpdate, 0.0f);
    EXPECT_NEAR(seenInLateUpdate, 10.0f / 60, 1e-4f);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstStepsInTheNextFramesAnimationPhase) {
    GameObject& go = Make();
    auto& probe = go.AddComponent<Probe>();
    Transform& early = Make("Early").GetTransform();
    Transform& late = Make("Late").GetTransform();
    std::vector<float> seenInUpdate, seenInLateUpdate;
    probe.onUpdate = [&] {
        seenInUpdate.push_back(X(early));
        // The first frame stepped has count 1, so each tween is made once, on either side of that
        // frame's animation phase.
        if (Time::FrameCount() == 1) {
            Tweens::LocalMoveX(early, 10, 1).SetEase(Ease::Linear); // before this frame's animation phase
        }
    };
    probe.onLateUpdate = [&] {
        seenInLateUpdate.push_back(X(early));
        if (Time::FrameCount() == 1) {
            Tweens::LocalMoveX(late, 10, 1).SetEase(Ease::Linear); // after it
        }
    };
    Frames(1);
    // Even the tween made ahead of the animation phase has to sit out the frame it was made in.
    EXPECT_EQ(X(early), 0.0f);
    EXPECT_EQ(X(late), 0.0f);
    Frames(1);
    // In frame 2 Update still reads 0, because the first step comes later in that frame.
    EXPECT_EQ(seenInUpdate, (std::vector<float>{0, 0}));
    ASSERT_EQ(seenInLateUpdate.size(), 2u);
    EXPECT_NEAR(seenInLateUpdate[1], 10.0f / 60, 1e-4f);
    EXPECT_NEAR(X(late), 10.0f / 60, 1e-4f);
}

TEST_F(TweenTest, ATweenMadeByACompletionFirstStepsInTheNextFrameFromTheEndValue) {
    Transform& t = Make().GetTransform();
    // The completion runs inside the animation phase, where a new tween could otherwise be stepped
    // in the same pass.
    Tweens::LocalMoveX(t, 10, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::LocalMoveX(t, 20, 0.25f).SetEase(Ease::Linear);
    });
    Frames(15);
    EXPECT_EQ(X(t), 10.0f);
    Frames(1);
    // The new tween started from 10 and has made one of its 15 steps: 10 + 10 / 15 = 10.67.
    EXPECT_NEAR(X(t), 10 + 10.0f / 15, 1e-3f);
    // With the frame above this makes 15, so the chained tween ends at frame 30 with no frame lost
    // between the two.
    Frames(14);
    EXPECT_EQ(X(t), 20.0f);
}

TEST_F(TweenTest, ATweenOfAnotherKindMadeDuringTheAnimationPhaseAlsoWaitsForTheNextFrame) {
    Transform& mover = Make("Mover").GetTransform();
    Transform& grower = Make("Grower").GetTransform();
    Tweens::LocalMoveX(mover, 10, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::Scale(grower, 2, 0.25f).SetEase(Ease::Linear);
    });
    Tweens::Scale(Make("Other").GetTransform(), 2, 1).SetEase(Ease::Linear); // scale tweens step after moves
    Frames(15);
    // Scale tweens are stepped after the move that just completed, so without the rule the new one
    // would already have grown in this frame.
    EXPECT_EQ(grower.LocalScale().x, 1.0f);
    Frames(1);
    EXPECT_NEAR(grower.LocalScale().x, 1 + 1.0f / 15, 1e-3f);
}

TEST_F(TweenTest, TheStartValueIsReadAtTheFirstStepNotAtCreation) {
    Transform& t = Make().GetTransform();
    Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear);
    // Moves the object after the tween is made. Half way from 5 to 10 is 7.5; a start value taken
    // at creation would give 5.
    t.SetLocalPosition({5, 0, 0});
    Frames(30);
    EXPECT_NEAR(X(t), 7.5f, 1e-3f);
}

TEST_F(TweenTest, ADelayHoldsTheStartValueAndTheStartCallbackUntilItRunsOut) {
    Transform& t = Make().GetTransform();
    int starts = 0;
    Tween tween = Tweens::LocalMoveX(t, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] { ++starts; });
    // One frame short of the 15 that the 0.25 s delay takes.
    Frames(14);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(tween.IsPlaying());
    // Changed during the delay, so the tween has to start from 2: at half time it reads 2 + 8 *
    // 0.5 = 6.
    t.SetLocalPosition({2, 0, 0});
    Frames(1);
    EXPECT_EQ(starts, 1);
    Frames(15);
    EXPECT_NEAR(X(t), 6.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(X(t), 10.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, TheFrameTimeLeftOverFromADelayCountsTowardsTheTween) {
    Transform& t = Make().GetTransform();
    // 0.105 s + 0.105 s = 12.6 frames: the delay ends inside frame 7 and the rest of that frame plays.
    Tween tween = Tweens::LocalMoveX(t, 10, 0.105f).SetDelay(0.105f);
    // Twelve frames are 0.2 s, just under the 0.21 s in total. Dropping the rest of frame 7 would
    // move the end from frame 13 to frame 14.
    Frames(12);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, AGetterSetterTweenAnimatesAnyValue) {
    Vector2 value{1, 1};
    int sets = 0;
    // The getter supplies the start value, here {1, 1}, so half way to {3, 5} is {2, 3}.
    Tweens::To([&] { return value; },
               [&](Vector2 v) {
                   value = v;
                   ++sets;
               },
               Vector2{3, 5}, 0.5f)
        .SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(value.x, 2, 1e-3f);
    EXPECT_NEAR(value.y, 3, 1e-3f);
    Frames(15);
    EXPECT_EQ(value, (Vector2{3, 5}));
    // One set per frame over 30 frames, with none extra at creation or at the end.
    EXPECT_EQ(sets, 30);
}

TEST_F(TweenTest, AFloatTweenHandsItsValueToTheCallbackAtEveryStep) {
    std::vector<float> seen;
    Tweens::Float(0, 1, 0.5f, [&](float x) { seen.push_back(x); }).SetEase(Ease::Linear);
    // Runs 10 frames past the end; the count of 30 shows that the callback stops with the tween.
    Frames(40);
    ASSERT_EQ(seen.size(), 30u);
    // Index 14 is the 15th of 30 steps, which is half time.
    EXPECT_NEAR(seen[14], 0.5f, 1e-4f);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweenTest, ACountUpHandsOverEveryWholeNumberOnTheWay) {
    std::vector<int32_t> seen;
    // Nine numbers over 30 frames is 0.3 per frame, slow enough that no whole number can be jumped
    // over.
    Tweens::Count(21, 30, 0.5f, [&](int32_t n) { seen.push_back(n); }).SetEase(Ease::Linear);
    Frames(30);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 30);
    for (int32_t n = 22; n <= 30; ++n) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), n), seen.end()) << n;
    }
    // Equal neighbours count as sorted, so a number handed over in several frames is fine, but
    // going back is not.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(TweenTest, AxisMovesLeaveTheOtherAxesToOtherTweens) {
    Transform& parent = Make("Parent").GetTransform();
    // The parent sits at x = 100, so a world target of 110 ends at a local x of 10.
    parent.SetLocalPosition({100, 0, 0});
    Transform& t = GameObject::Create("Child", parent).GetTransform();
    t.SetLocalPosition({0, 0, 5});
    Tweens::MoveX(t, 110, 0.5f);
    // Ends after 15 frames. Its -3 must survive the other 15 frames of the x move, which would
    // overwrite it if that move wrote whole positions from its own start.
    Tweens::LocalMoveY(t, -3, 0.25f);
    Frames(30);
    EXPECT_EQ(t.LocalPosition(), (Vector3{10, -3, 5}));
    EXPECT_EQ(t.Position(), (Vector3{110, -3, 5}));
}

TEST_F(TweenTest, ALocalRotationTurnsTheShorterWayRound) {
    Transform& t = Make().GetTransform();
    // From 350 to 10 degrees the short way is 20 degrees through 0, so half time is at identity;
    // the long way would be at 180.
    t.SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(t, {0, 0, 10}, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_LT(Quaternion::Angle(t.LocalRotation(), Quaternion::identity()), 0.05f);
    Frames(30);
    EXPECT_LT(Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(0, 0, 10)), 0.05f);
}

TEST_F(TweenTest, ARotationWithABackEaseOvershootsItsEnd) {
    Transform& t = Make().GetTransform();
    Tweens::LocalRotate(t, {0, 0, 90}, 0.5f).SetEase(Ease::OutBack);
    // The overshoot lies in mid-course, so the largest angle is collected frame by frame. OutBack
    // peaks at about 1.1, or 99 degrees here.
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        most = std::max(most, Quaternion::Angle(t.LocalRotation(), Quaternion::identity()));
    }
    EXPECT_GT(most, 95.0f);
    // After the overshoot the rotation still has to settle on its end.
    EXPECT_LT(Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(0, 0, 90)), 0.05f);
}

// --- Shortcuts ----------------------------------------------------------------------------------

struct Targets {
    // These pointers are borrowed: the components belong to the game object made in MakeTargets
    // and are gone once it is destroyed.
    FakeRect* rect;
    FakeCanvasGroup* group;
    FakeImage* image;
    FakeSlider* slider;
    Transform* transform;
};

// One row of the shortcut table. The functions take Targets because the components do not exist
// until the test body runs, long after the table is built.
struct ShortcutCase {
    const char* name;
    std::function<Tween(Targets&)> make;
    // The object that the tween is expected to be registered under, used to look it up and to kill
    // it.
    std::function<const Object&(Targets&)> target;
    // Flattens the animated value to floats, in the same order and number as start and end.
    std::function<std::vector<float>(Targets&)> read;
    std::vector<float> start;
    std::vector<float> end;
};

class ShortcutTest : public TweenTest, public ::testing::WithParamInterface<ShortcutCase> {
protected:
    // Builds one object with the components that the shortcuts target and gives them known values.
    Targets MakeTargets() {
        GameObject& go = Make("Widget");
        Targets t{&go.AddComponent<FakeRect>(), &go.AddComponent<FakeCanvasGroup>(), &go.AddComponent<FakeImage>(),
                  &go.AddComponent<FakeSlider>(), &go.GetTransform()};
        // The start lists in the table repeat these values, so a change here has to be made there
        // too.
        t.rect->position = {1, 2, 3};
        t.rect->size = {10, 20};
        t.group->alpha = 1;
        t.image->color = {0.2f, 0.4f, 0.6f, 1};
        t.slider->value = 0.25f;
        t.transform->SetLocalPosition({1, 1, 1});
        return t;
    }
};

TEST_P(ShortcutTest, AnimatesItsTargetToTheEndAndIsOwnedByIt) {
    const ShortcutCase& c = GetParam();
    Targets targets = MakeTargets();
    // Linear makes the value at half time the plain mean of start and end.
    Tween tween = c.make(targets).SetEase(Ease::Linear);
    // Creating a tween must not touch the target before the first frame.
    EXPECT_EQ(c.read(targets), c.start);
    Frames(15);
    std::vector<float> half = c.read(targets);
    // Stops the test on a length mismatch before the loop uses the index on the table's vectors.
    ASSERT_EQ(half.size(), c.end.size());
    for (size_t i = 0; i < half.size(); ++i) {
        EXPECT_NEAR(half[i], (c.start[i] + c.end[i]) / 2, 1e-3f) << "component " << i;
    }
    // Looks the tween up by its target without the handle, which shows that the shortcut set the
    // owner by itself.
    EXPECT_TRUE(Tweens::IsTweening(c.target(targets)));
    Frames(15);
    EXPECT_EQ(c.read(targets), c.end);
    EXPECT_FALSE(tween.IsActive());
}

TEST_P(ShortcutTest, StopsWhenItsTargetIsKilled) {
    const ShortcutCase& c = GetParam();
    Targets targets = MakeTargets();
    // The handle is dropped, yet the tween keeps running; it is ended through its target below.
    c.make(targets);
    Frames(10);
    std::vector<float> frozen = c.read(targets);
    // Exactly one tween is registered under the target.
    EXPECT_EQ(Tweens::Kill(c.target(targets)), 1);
    Frames(20);
    EXPECT_EQ(c.read(targets), frozen);
}

std::vector<float> V2(Vector2 v) {
    return {v.x, v.y};
}
std::vector<float> V3(Vector3 v) {
    return {v.x, v.y, v.z};
}

// Each row reads more than the animated part where it can: AnchorPosX reads all three coordinates
// and expects {1, 2, 3} to become {5, 2, 3}, which shows that the other two are left alone.
INSTANTIATE_TEST_SUITE_P(
    Components, ShortcutTest,
    ::testing::Values(ShortcutCase{"AnchorPos",
                                   [](Targets& t) {
                                       return Tweens::AnchorPos(*t.rect, {5, 6}, 0.5f);
                                   },
                                   [](Targets& t) -> const Object& { return *t.rect; },
                                   [](Targets& t) { return V3(t.rect->position); },
                                   {1, 2, 3},
                                   {5, 6, 3}},
                      ShortcutCase{"AnchorPosX",
                                   [](Targets& t) { return Tweens::AnchorPosX(*t.rect, 5, 0.5f); },
                                   [](Targets& t) -> const Object& { return *t.rect; },
                                   [](Targets& t) { return V3(t.rect->position); },
                                   {1, 2, 3},
                                   {5, 2, 3}},
                      ShortcutCase{"AnchorPosY",
                                   [](Targets& t) { return Tweens::AnchorPosY(*t.rect, 6, 0.5f); },
                                   [](Targets& t) -> const Object& { return *t.rect; },
                                   [](Targets& t) { return V3(t.rect->position); },
                                   {1, 2, 3},
                                   {1, 6, 3}},
                      ShortcutCase{"AnchorPos3D",
                                   [](Targets& t) {
                                       // The 3D form also moves z from 3 to 7, which the plain
                                       // AnchorPos row expects to stay at 3.
                                       return Tweens::AnchorPos3D(*t.rect, {5, 6, 7}, 0.5f);
                                   },
                                   [](Targets& t) -> const Object& { return *t.rect; },
                                   [](Targets& t) { return V3(t.rect->position); },
                                   {1, 2, 3},
                                   {5, 6, 7}},
                      ShortcutCase{"SizeDelta",
                                   [](Targets& t) {
                                       return Tweens::SizeDelta(*t.rect, {0, 0}, 0.5f);
                                   },
                                   [](Targets& t) -> const Object& { return *t.rect; },
                                   [](Targets& t) { return V2(t.rect->size); },
                                   {10, 20},
                                   {0, 0}},
                      ShortcutCase{"FadeGroup",
                                   [](Targets& t) { return Tweens::Fade(*t.group, 0, 0.5f); },
                                   [](Targets& t) -> const Object& { return *t.group; },
                                   [](Targets& t) { return std::vector<float>{t.group->alpha}; },
                                   {1},
                                   {0}},
                      ShortcutCase{"FadeImageKeepsItsColour",
                                   [](Targets& t) { return Tweens::Fade(*t.image, 0, 0.5f); },
                                   [](Targets& t) -> const Object& { return *t.image; },
                                   [](Targets& t) {
                                       // Reads all four channels, so a fade that disturbed red,
                                       // green or blue would be seen.
                                       Color c = t.image->color;
                                       return std::vector<float>{c.r, c.g, c.b, c.a};
                                   },
                                   {0.2f, 0.4f, 0.6f, 1},
                                   {0.2f, 0.4f, 0.6f, 0}},
                      ShortcutCase{"TintImage",
                                   [](Targets& t) { return Tweens::Tint(*t.image, Color(0, 0, 0, 0), 0.5f); },
                                   [](Targets& t) -> const Object& { return *t.image; },
                                   [](Targets& t) {
                                       // Unlike the fade above, a tint takes all four channels to
                                       // the target, alpha included.
                                       Color c = t.image->color;
                                       return std::vector<float>{c.r, c.g, c.b, c.a};
                                   },
                                   {0.2f, 0.4f, 0.6f, 1},
                                   {0, 0, 0, 0}},
                      ShortcutCase{"SliderValue",
                                   [](Targets& t) { return Tweens::Value(*t.slider, 1, 0.5f); },
                                   [](Targets& t) -> const Object& { return *t.slider; },
                                   [](Targets& t) { return std::vector<float>{t.slider->value}; },
                                   {0.25f},
                                   {1}},
                      ShortcutCase{"LocalMove",
                                   [](Targets& t) {
                                       return Tweens::LocalMove(*t.transform, {3, 5, 7}, 0.5f);
                                   },
                                   [](Targets& t) -> const Object& { return *t.transform; },
                                   [](Targets& t) { return V3(t.transform->LocalPosition()); },
                                   {1, 1, 1},
                                   {3, 5, 7}},
                      ShortcutCase{"MoveY",
                                   [](Targets& t) { return Tweens::MoveY(*t.transform, 3, 0.5f); },
                                   [](Targets& t) -> const Object& { return *t.transform; },
                                   [](Targets& t) { return V3(t.transform->Position()); },
                                   {1, 1, 1},
                                   {1, 3, 1}},
                      ShortcutCase{"LocalMoveX",
                                   [](Targets& t) { return Tweens::LocalMoveX(*t.transform, 3, 0.5f); },
                                   [](Targets& t) -> const Object& { return *t.transform; },
                                   [](Targets& t) { return V3(t.transform->LocalPosition()); },
                                   {1, 1, 1},
                                   {3, 1, 1}},
                      ShortcutCase{"UniformScale",
                                   [](Targets& t) { return Tweens::Scale(*t.transform, 3, 0.5f); },
                                   [](Targets& t) -> const Object& { return *t.transform; },
                                   [](Targets& t) { return V3(t.transform->LocalScale()); },
                                   {1, 1, 1},
                                   {3, 3, 3}},
                      ShortcutCase{"Scale",
                                   [](Targets& t) {
                                       // Separate factors for each axis; y goes from 1 to 2 while
                                       // z has the same start and end.
                                       return Tweens::Scale(*t.transform, {0, 2, 1}, 0.5f);
                                   },
                                   [](Targets& t) -> const Object& { return *t.transform; },
                                   [](Targets& t) { return V3(t.transform->LocalScale()); },
                                   {1, 1, 1},
                                   {0, 2, 1}}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return std::string(info.param.name); });

// --- Loops --------------------------------------------------------------------------------------

struct LoopCase {
    const char* name;
    // Number of passes; -1 loops without end.
    int32_t count;
    LoopType type;
    /// (frames stepped so far, expected x), 15 frames a pass.
    std::vector<std::pair<int, float>> checks;
    // Zero marks an endless loop, for which the test expects the tween to be still active at the
    // end.
    int completions;
};

class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, PassesEndWhereTheLoopTypeSays) {
    const LoopCase& c = GetParam();
    Transform& t = Make().GetTransform();
    int completions = 0;
    Tween tween = Tweens::LocalMoveX(t, 10, 0.25f).SetEase(Ease::Linear).SetLoops(c.count, c.type).OnComplete([&] {
        ++completions;
    });
    int stepped = 0;
    for (auto [frames, x] : c.checks) {
        // The table counts frames from the start, so just the distance from the previous check is
        // stepped.
        Frames(frames - stepped);
        stepped = frames;
        EXPECT_NEAR(X(t), x, 1e-3f) << "after " << frames << " frames";
    }
    // Forty more passes of 15 frames, enough for any finite case to end and to expose a second
    // completion.
    Frames(600);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(tween.IsActive(), c.completions == 0);
}

// A Restart pass that is not the last reads 0 on its final frame, as at frame 15 of ThreeRestarts,
// while the last one stays at 10 at frame 45. Yoyo ends at the start after an even number of
// passes and at the end after an odd one. YoyoTwice at frame 22 is 7 frames into the way back,
// leaving 10 * 8 / 15 = 5.33.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LoopTest,
    ::testing::Values(
        LoopCase{"Once", 1, LoopType::Restart, {{7, 10.0f * 7 / 15}, {15, 10}}, 1},
        LoopCase{"ThreeRestarts", 3, LoopType::Restart, {{15, 0}, {22, 10.0f * 7 / 15}, {45, 10}}, 1},
        LoopCase{"YoyoTwiceEndsAtTheStart", 2, LoopType::Yoyo, {{15, 10}, {22, 10.0f * 8 / 15}, {30, 0}}, 1},
        LoopCase{"YoyoThriceEndsAtTheEnd", 3, LoopType::Yoyo, {{30, 0}, {45, 10}}, 1},
        LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, {{15, 10}, {30, 0}, {37, 10.0f * 7 / 15}, {60, 0}}, 0},
        LoopCase{"EndlessRestart", -1, LoopType::Restart, {{37, 10.0f * 7 / 15}, {600, 0}}, 0}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// --- Kill and complete --------------------------------------------------------------------------

TEST_F(TweenKillTest, KillStopsATweenWhereItStandsWithoutCallbacks) {
    Transform& t = Make().GetTransform();
    int updates = 0, completions = 0;
    Tween tween = Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completions;
    });
    Frames(30);
    // Killed at half time, so x stays at 5 and the update count stays at 30, one for each frame
    // played.
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    Frames(60);
    EXPECT_NEAR(X(t), 5, 1e-3f);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenKillTest, CompleteJumpsToTheEndAndRunsTheCompletionOnce) {
    Transform& t = Make().GetTransform();
    int completions = 0;
    Tween tween = Tweens::LocalMoveX(t, 10, 1).OnComplete([&] { ++completions; });
    Frames(30);
    // Jumps from half time to the end; the value and the callback are both due before the call
    // returns.
    tween.Complete();
    EXPECT_EQ(X(t), 10.0f);
    EXPECT_EQ(completions, 1);
    // Both calls meet a tween that has already ended and must do nothing.
    tween.Complete();
    tween.Kill(true);
    Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(X(t), 10.0f);
}

TEST_F(TweenKillTest, CompletingBeforeTheFirstStepAppliesTheFinalValues) {
    struct Case {
        int32_t loops;
        LoopType type;
        float end;
    };
    // Complete applies the value of the last pass: 10 after one or three passes, and the start
    // value 3 after two Yoyo passes. The endless loop has no last pass and takes the end value 10.
    for (Case c : {Case{1, LoopType::Restart, 10}, Case{2, LoopType::Yoyo, 3}, Case{3, LoopType::Yoyo, 10},
                   Case{-1, LoopType::Yoyo, 10}}) {
        SCOPED_TRACE(c.loops);
        Transform& t = Make().GetTransform();
        // Starting at 3 tells a return to the start value apart from a reset to zero.
        t.SetLocalPosition({3, 0, 0});
        int completions = 0;
        // No frame has run yet, so Complete itself has to read the start value before it can
        // return to it.
        Tweens::LocalMoveX(t, 10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; }).Complete();
        EXPECT_EQ(X(t), c.end);
        EXPECT_EQ(completions, 1);
    }
}

// Plays the popup pattern of a show that interrupts a hide. The hide must be finished first,
// including its deactivation; were that callback left pending, it could switch the popup off again
// after the show.
TEST_F(TweenKillTest, AHideCompletedByAShowRunsItsDeactivationOnce) {
    GameObject& popupObject = Make("Popup");
    auto& popup = popupObject.AddComponent<Probe>();
    auto& group = popupObject.AddComponent<FakeCanvasGroup>();
    int deactivations = 0;
    auto fade = [&](float alpha, std::function<void()> done) {
        // SetOwner puts the tween under the popup, so that Kill(popup) finds it although the
        // shortcut animates the group.
        Tween t = Tweens::Fade(group, alpha, 0.2f).SetOwner(popup).SetUpdate(UpdateMode::Normal, true);
        // An empty function means no completion; the show passes {} for that.
        if (done) {
            t.OnComplete(std::move(done));
        }
    };
    fade(0, [&] {
        ++deactivations;
        popupObject.SetActive(false);
    });
    // Five of the 12 frames that 0.2 s takes, so the hide is still under way.
    Frames(5);
    ASSERT_GT(group.alpha, 0.0f);

    // The show: complete whatever runs on the popup, then come back in.
    EXPECT_EQ(Tweens::Kill(popup, true), 1);
    // The kill with completion has already run the callback and set the final alpha when it
    // returns.
    EXPECT_EQ(deactivations, 1);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(popupObject.ActiveSelf());
    // Has to come after the kill, whose callback switches the object off.
    popupObject.SetActive(true);
    fade(1, {});

    Frames(30);
    // The count is still one after the show has played out, so the hide's callback was not kept
    // for later.
    EXPECT_EQ(deactivations, 1);
    EXPECT_TRUE(popupObject.ActiveSelf());
    EXPECT_EQ(group.alpha, 1.0f);
}

TEST_F(TweenKillTest, KillingAnOwnersTweensLeavesOtherOwnersTweensRunning) {
    GameObject& go = Make();
    auto& a = go.AddComponent<FakeRect>();
    auto& b = Make("Other").AddComponent<FakeRect>();
    Tweens::AnchorPosX(a, 10, 1);
    Tweens::AnchorPosY(a, 10, 1);
    Tweens::AnchorPosX(b, 10, 1);
    Frames(10);
    Vector3 frozen = a.position;
    // Both tweens of the first component are counted, the x move and the y move.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    Frames(60);
    EXPECT_EQ(a.position, frozen);
    // The second component's tween is past its 60 frames by now and has reached its end
    // undisturbed.
    EXPECT_EQ(b.position.x, 10.0f);
}

TEST_F(TweenKillTest, TweensSharingATextIdAreKilledTogether) {
    auto& first = Make("Item1").AddComponent<FakeRect>();
    auto& second = Make("Item2").AddComponent<FakeRect>();
    auto& other = Make("Item3").AddComponent<FakeRect>();
    // The first two tweens share an id across different targets; the third differs in its last
    // character, so ids have to match as a whole.
    Tweens::AnchorPosY(first, 100, 0.75f).SetId("TweenIdY7");
    Tweens::AnchorPosY(second, 100, 0.75f).SetId("TweenIdY7");
    Tweens::AnchorPosY(other, 100, 0.75f).SetId("TweenIdY8");
    Frames(10);
    EXPECT_EQ(Tweens::Kill("TweenIdY7"), 2);
    EXPECT_FALSE(Tweens::IsTweening("TweenIdY7"));
    EXPECT_TRUE(Tweens::IsTweening("TweenIdY8"));
    // Taken after the kill, so the later comparison shows that neither moved again.
    float firstY = first.position.y, secondY = second.position.y;
    Frames(60);
    EXPECT_EQ(first.position.y, firstY);
    EXPECT_EQ(second.position.y, secondY);
    EXPECT_EQ(other.position.y, 100.0f);
}

TEST_F(TweenKillTest, KillAllWithoutCompletingEndsEveryTweenAndDelayedCall) {
    Transform& t = Make().GetTransform();
    int calls = 0;
    Tweens::LocalMoveX(t, 10, 1).OnComplete([&] { ++calls; });
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // The last argument puts this call on unscaled time, so delayed calls of both clocks are
    // covered.
    Tweens::DelayedCall(
        0.5f, [&] { ++calls; }, true);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(t, 2, 1)).OnComplete([&] { ++calls; });
    Frames(5);
    // One move, two delayed calls and one sequence; the scale inside the sequence is not counted
    // separately.
    EXPECT_EQ(Tweens::KillAll(), 4);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
    // Two seconds, longer than any delay or duration above, so a survivor would have raised the
    // counter.
    Frames(120);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenKillTest, KillAllWithCompletingRunsEachCompletionOnceInCreationOrder) {
    Transform& t = Make().GetTransform();
    std::vector<std::string> order;
    Tweens::LocalMoveX(t, 10, 1).OnComplete([&] { order.push_back("move"); });
    Tweens::DelayedCall(
        5, [&] { order.push_back("delayed"); }, true);
    Tweens::Scale(t, 2, 1).OnComplete([&] {
        order.push_back("scale");
        // Runs inside the outer KillAll. The move and the delayed call are done and the scale is
        // ending, so one tween is left for this call.
        EXPECT_EQ(Tweens::KillAll(true), 1); // nested: only the last is still running
    });
    Tweens::LocalMoveY(t, 10, 1).OnComplete([&] { order.push_back("move again"); });
    Frames(5);
    // The outer call counts the move, the delayed call and the scale; the fourth was already ended
    // by the nested call and must not be counted or completed twice.
    EXPECT_EQ(Tweens::KillAll(true), 3);
    // Creation order holds across different kinds of tween, although moves and scales are stepped
    // separately in a frame.
    EXPECT_EQ(order, (std::vector<std::string>{"move", "delayed", "scale", "move again"}));
    EXPECT_EQ(t.LocalPosition().x, 10.0f);
    EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 2}));
    // Ten seconds, past the 5 s of the delayed call, so a second run of it would show.
    Frames(600);
    EXPECT_EQ(order.size(), 4u);
}

// --- Clocks -------------------------------------------------------------------------------------

TEST_F(TweenClockTest, AtTimeScaleZeroOnlyUnscaledTweensAdvance) {
    Transform& scaled = Make("Scaled").GetTransform();
    Transform& unscaled = Make("Unscaled").GetTransform();
    Transform& fixed = Make("Fixed").GetTransform();
    Tweens::LocalMoveX(scaled, 10, 0.5f);
    Tweens::LocalMoveX(unscaled, 10, 0.5f).SetUpdate(UpdateMode::Normal, true);
    Tweens::LocalMoveX(fixed, 10, 0.5f).SetUpdate(UpdateMode::Fixed);
    // Stops scaled time, and with it the fixed steps, before any of the three has moved.
    Eng().SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(X(scaled), 0.0f);
    EXPECT_EQ(X(unscaled), 10.0f);
    EXPECT_EQ(X(fixed), 0.0f);
    Eng().SetTimeScale(1);
    // One frame more than the 30 needed, since fixed steps need not line up with the end of a
    // frame.
    Frames(31);
    EXPECT_EQ(X(scaled), 10.0f);
    EXPECT_EQ(X(fixed), 10.0f);
}

TEST_F(TweenClockTest, FixedStepTweensAdvanceByTheFixedStep) {
    // A step of 0.02 s is longer than a frame of about 0.0167 s, so some frames have no step.
    Eng().SetFixedDeltaTime(0.02f);
    Transform& t = Make().GetTransform();
    Tweens::LocalMoveX(t, 10, 0.1f).SetEase(Ease::Linear).SetUpdate(UpdateMode::Fixed);
    Frames(1); // 1/60 s: no fixed step yet
    EXPECT_EQ(X(t), 0.0f);
    Frames(1); // one fixed step
    // One step of 0.02 s out of 0.1 s is a fifth of the way to 10.
    EXPECT_NEAR(X(t), 2, 1e-3f);
    Frames(4); // 0.1 s: five fixed steps
    EXPECT_EQ(X(t), 10.0f);
}

TEST_F(TweenClockTest, ManualTweensMoveOnlyThroughTheManualStepByTheirOwnClock) {
    Transform& scaled = Make("Scaled").GetTransform();
    Transform& unscaled = Make("Unscaled").GetTransform();
    Tweens::LocalMoveX(scaled, 10, 1).SetEase(Ease::Linear).SetUpdate(UpdateMode::Manual);
    Tweens::LocalMoveX(unscaled, 10, 1).SetEase(Ease::Linear).SetUpdate(UpdateMode::Manual, true);
    // Ordinary frames must leave manual tweens where they are, on either clock.
    Frames(30);
    EXPECT_EQ(X(scaled), 0.0f);
    EXPECT_EQ(X(unscaled), 0.0f);
    // The first argument is the scaled time and the second the unscaled, so the tweens get 0.1 and
    // 0.3 of their one second.
    Tweens::ManualUpdate(0.1f, 0.3f);
    EXPECT_NEAR(X(scaled), 1, 1e-4f);
    EXPECT_NEAR(X(unscaled), 3, 1e-4f);
}

TEST_F(TweenClockTest, DelayedCallsRunOnTheClockTheyWereGiven) {
    int scaled = 0, unscaled = 0;
    Tweens::DelayedCall(2, [&] { ++scaled; });
    Tweens::DelayedCall(
        2, [&] { ++unscaled; }, true);
    Eng().SetTimeScale(0);
    // One frame short of 2 s of unscaled time.
    Frames(119);
    EXPECT_EQ(unscaled, 0);
    Frames(1);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    Eng().SetTimeScale(1);
    // The scaled call gained nothing while time stood still, so it needs its full 120 frames from
    // here.
    Frames(120);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(unscaled, 1);
}

// --- Targets that go away -----------------------------------------------------------------------

TEST_F(TweenTargetTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    GameObject& go = Make();
    Transform& t = go.GetTransform();
    int updates = 0, completions = 0;
    Tween tween = Tweens::LocalMoveX(t, 10, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Frames(10);
    // Destroys the target in mid-move; the tween has to notice this by itself, as nobody kills it.
    DestroyImmediate(go);
    // Taken after the destruction, so a single further update would make the counts differ.
    int updatesBefore = updates;
    Frames(120);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    // Losing the target counts as a normal end and must leave no error in the log.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0u);
}

TEST_F(TweenTargetTest, ATweenWhoseOwnerIsDestroyedEndsSilently) {
    GameObject& go = Make();
    auto& owner = go.AddComponent<FakeSlider>();
    float value = 0;
    int completions = 0;
    // This tween hands its value to a callback and has no target object, so the owner is what ties
    // it to the game object's life.
    Tween tween =
        Tweens::Float(0, 1, 1, [&](float x) { value = x; }).SetOwner(owner).OnComplete([&] { ++completions; });
    Frames(10);
    Destroy(go); // at the end of this frame
    Frames(1);
    // Read after the frame in which the object goes, because the tween may still step during that
    // frame.
    float frozen = value;
    Frames(120);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, frozen);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTargetTest, TweensKeepRunningOnInactiveObjects) {
    GameObject& go = Make();
    // Made inactive before the tween exists, so the whole run happens on an inactive object.
    go.SetActive(false);
    int completions = 0;
    Tweens::LocalMoveX(go.GetTransform(), 10, 0.5f).OnComplete([&] { ++completions; });
    Frames(30);
    EXPECT_EQ(X(go.GetTransform()), 10.0f);
    EXPECT_EQ(completions, 1);
}

// --- Failures -----------------------------------------------------------------------------------

TEST_F(TweenTargetTest, AFailingCallbackIsLoggedAndTheTweenGoesOn) {
    Transform& t = Make().GetTransform();
    int completions = 0;
    bool thrown = false;
    Tweens::LocalMoveX(t, 10, 0.5f)
        .OnUpdate([&] {
            // Throws on the first update and not on later ones, so the tween has 29 more frames to
            // show that it goes on.
            if (!thrown) {
                thrown = true;
                throw std::runtime_error("update failed");
            }
        })
        .OnComplete([&] { ++completions; });
    Frames(30);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Exception, "update failed"));
    EXPECT_EQ(X(t), 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTargetTest, AFailingSetterEndsOnlyItsOwnTween) {
    Transform& t = Make().GetTransform();
    float value = 0;
    int completions = 0;
    // The setter throws on the first step. Unlike a failing OnUpdate, this ends the tween, and its
    // completion is not run.
    Tween failing =
        Tweens::To([&] { return value; }, [](float) { throw std::runtime_error("setter failed"); }, 1.0f, 0.5f)
            .OnComplete([&] { ++completions; });
    // Shares the frames with the failing tween and must still reach its end.
    Tweens::LocalMoveX(t, 10, 0.5f);
    Frames(30);
    EXPECT_FALSE(failing.IsActive());
    // One entry over 30 frames shows that the failing setter is not tried again.
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(X(t), 10.0f);
}

// --- Routines -----------------------------------------------------------------------------------

TEST_F(TweenRoutineTest, ARoutineWaitingForATweenResumesInTheFrameAfterItCompletes) {
    GameObject& go = Make();
    auto& waiter = go.AddComponent<Waiter>();
    Tween tween = Tweens::LocalMoveX(go.GetTransform(), 10, 0.5f);
    // Started before the first frame, so the routine is already waiting when the tween ends.
    waiter.StartRoutine(waiter.WaitFor(tween));
    Frames(30); // completes in the animation phase of frame 30, after the routines ran
    EXPECT_TRUE(waiter.resumed.empty());
    Frames(1);
    EXPECT_EQ(waiter.resumed, (std::vector<int64_t>{31}));
}

TEST_F(TweenRoutineTest, ARoutineWaitingForAKilledTweenResumesToo) {
    GameObject& go = Make();
    auto& waiter = go.AddComponent<Waiter>();
    // Endless, so nothing but the kill below can end the wait.
    Tween tween = Tweens::LocalMoveX(go.GetTransform(), 10, 5).SetLoops(-1);
    waiter.StartRoutine(waiter.WaitFor(tween));
    Frames(5);
    // Killed between frames 5 and 6. The routines of frame 6 are the next to run, so the wait is
    // over there.
    tween.Kill();
    Frames(1);
    EXPECT_EQ(waiter.resumed, (std::vector<int64_t>{6}));
}

} // namespace
