/*
 * Checks the geometry, random and rotation helpers of SimpleMath. The expected values come mostly
 * from shapes simple enough to work out by hand, compared through NearVec and NearQuat because the
 * results are floats. Random helpers are checked by properties that must hold for any draw. Most
 * tests are independent of time; the smooth-damp test needs a frame to have run, since the helper
 * reads the elapsed time itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/base/Math.h"
#include "framework/utils/SimpleMath.h"
#include "tests/framework/utils/NearVector.h"
#include "tests/support/Fixture.h"

using engine::Quaternion;
using engine::Vector3;
using Sorvane::Utils::SimpleMath;
using utilstest::NearQuat;
using utilstest::NearVec;

namespace {

class SimpleMathTest : public testsupport::EngineTest {};

// --- Lines -----------------------------------------------------------------------------------------------

struct LinesCase {
    const char* name;
    Vector3 point1, vec1, point2, vec2;
    bool found;
    Vector3 closest1, closest2;
};

class ClosestPointsTest : public SimpleMathTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(ClosestPointsTest, FindsThePointsOfLeastDistanceOrReportsParallelLines) {
    const auto& c = GetParam();
    // Starting from values that no case expects shows that both outputs are written even when no
    // answer is found; they are then zero.
    Vector3 p1{9, 9, 9}, p2{9, 9, 9};
    EXPECT_EQ(SimpleMath::ClosestPointsOnTwoLines(p1, p2, c.point1, c.vec1, c.point2, c.vec2), c.found);
    EXPECT_TRUE(NearVec(p1, c.closest1, 1e-3f));
    EXPECT_TRUE(NearVec(p2, c.closest2, 1e-3f));
}

// Directions need not be unit length. In the nearly parallel case the second line has height 1 +
// 0.05t, which reaches 0 at t = -20, so the parallel check must not swallow an angle of about 3
// degrees. A zero direction is reported like parallel lines.
INSTANTIATE_TEST_SUITE_P(
    Lines, ClosestPointsTest,
    ::testing::Values(
        LinesCase{"SkewWithLongDirections", {-2, 0, 0}, {2, 0, 0}, {3, 1, 4}, {0, 0, -3}, true, {3, 0, 0}, {3, 1, 0}},
        LinesCase{"CrossingInAPlane", {0, 0, 0}, {1, 0, 1}, {4, 0, 0}, {-1, 0, 1}, true, {2, 0, 2}, {2, 0, 2}},
        LinesCase{"ACoupleOfDegreesApart", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0.05f, 0}, true, {-20, 0, 0}, {-20, 0, 0}},
        LinesCase{"Parallel", {0, 0, 0}, {1, 2, 3}, {1, 0, 0}, {-2, -4, -6}, false, {}, {}},
        LinesCase{"SameLine", {0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {3, 0, 0}, false, {}, {}},
        LinesCase{"ZeroDirection", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleMathTest, PointOnWhichSideCountsBothEndsAsOnTheSegment) {
    // The result is 0 on the segment, 1 beyond the first end passed in and 2 beyond the second, so
    // swapping the ends swaps 1 and 2.
    const Vector3 a{0, 0, 0}, b{2, 0, 0};
    EXPECT_EQ(SimpleMath::PointOnWhichSideOfLineSegment(a, b, {-1, 0, 0}), 1);
    EXPECT_EQ(SimpleMath::PointOnWhichSideOfLineSegment(a, b, {0, 0, 0}), 0);
    EXPECT_EQ(SimpleMath::PointOnWhichSideOfLineSegment(a, b, {1, 0, 0}), 0);
    EXPECT_EQ(SimpleMath::PointOnWhichSideOfLineSegment(a, b, {2, 0, 0}), 0);
    EXPECT_EQ(SimpleMath::PointOnWhichSideOfLineSegment(a, b, {3, 0, 0}), 2);
    // The same from the other end.
    EXPECT_EQ(SimpleMath::PointOnWhichSideOfLineSegment(b, a, {3, 0, 0}), 1);
    EXPECT_EQ(SimpleMath::PointOnWhichSideOfLineSegment(b, a, {-1, 0, 0}), 2);
}

struct SegmentsCase {
    const char* name;
    Vector3 a1, a2, b1, b2;
    bool crossing;
};

class SegmentsCrossingTest : public SimpleMathTest, public ::testing::WithParamInterface<SegmentsCase> {};

TEST_P(SegmentsCrossingTest, CrossWhenTheLinesMeetWithinBothSegments) {
    const auto& c = GetParam();
    EXPECT_EQ(SimpleMath::AreLineSegmentsCrossing(c.a1, c.a2, c.b1, c.b2), c.crossing);
    // The answer must not depend on which segment comes first.
    EXPECT_EQ(SimpleMath::AreLineSegmentsCrossing(c.b1, c.b2, c.a1, c.a2), c.crossing);
}

// In the second case the lines meet at (2, 0, 2), inside one segment but past (1, 0, 1), the end
// of the other. Touching ends count as crossing. Overlapping segments on one line do not, as their
// lines have no single meeting point.
INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentsCrossingTest,
    ::testing::Values(SegmentsCase{"AnX", {0, 0, 0}, {2, 0, 2}, {2, 0, 0}, {0, 0, 2}, true},
                      SegmentsCase{"MeetingPastTheEndOfOne", {0, 0, 0}, {1, 0, 1}, {4, 0, 0}, {0, 0, 4}, false},
                      SegmentsCase{"AnEndTouchingTheOther", {0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2, 0, 3}, true},
                      SegmentsCase{"SharingAStartPoint", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, true},
                      SegmentsCase{"Parallel", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, false},
                      SegmentsCase{"OverlappingOnOneLine", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleMathTest, LinePlaneIntersectionIsOnThePlaneWhateverTheLengthOfTheDirection) {
    Vector3 hit{9, 9, 9};
    // The arguments after the output are a point on the line, its direction, the plane's normal
    // and a point on the plane.
    ASSERT_TRUE(SimpleMath::LinePlaneIntersection(hit, {1, 2, -3}, {0, 0, 2}, {0, 0, 1}, {0, 0, 5}));
    EXPECT_TRUE(NearVec(hit, {1, 2, 5}));
    // The direction points away from the plane and the point is still found: this is an endless
    // line, not a ray. The normal has length 3 and must not scale the result.
    ASSERT_TRUE(SimpleMath::LinePlaneIntersection(hit, {1, 2, -3}, {0, 0, -0.5f}, {0, 0, 3}, {7, 7, 5}));
    EXPECT_TRUE(NearVec(hit, {1, 2, 5}));
    ASSERT_TRUE(SimpleMath::LinePlaneIntersection(hit, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 1, 0}, {0, 2, 0}));
    EXPECT_TRUE(NearVec(hit, {2, 2, 2}));
    // A line parallel to the plane gives false and clears the previous hit to zero.
    EXPECT_FALSE(SimpleMath::LinePlaneIntersection(hit, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 2, 0}));
    EXPECT_TRUE(NearVec(hit, {0, 0, 0}));
}

// --- Points ----------------------------------------------------------------------------------------------

struct CircleCase {
    float step;
    size_t count;
};

class CirclePointTest : public SimpleMathTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CirclePointTest, StepsFromZeroWhileBelowTwoPi) {
    const Vector3 center{1, 2, 3};
    const auto points = SimpleMath::GetCirclePoint(center, 2, GetParam().step);
    // Angle 0 is included and a full turn is not: step 1 gives 0 to 6, seven points, and a
    // quarter-turn step gives four because the next would land on the start.
    ASSERT_EQ(points.size(), GetParam().count);
    EXPECT_TRUE(NearVec(points[0], {3, 2, 3}));
    for (size_t i = 0; i < points.size(); ++i) {
        const float t = GetParam().step * static_cast<float>(i);
        EXPECT_TRUE(NearVec(points[i], center + Vector3(std::cos(t), 0, std::sin(t)) * 2.0f, 1e-3f)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, CirclePointTest,
                         ::testing::Values(CircleCase{1.5707964f, 4}, CircleCase{1.0f, 7}, CircleCase{2.0943952f, 3},
                                           CircleCase{6.2831855f, 1}, CircleCase{10.0f, 1}, CircleCase{0.1f, 63}));

TEST_F(SimpleMathTest, GetCirclePointRejectsAStepThatNeverGoesRound) {
    // 1e-7 is positive but too small: added to a float of 2 or more it changes nothing, so a
    // running angle would never reach a full turn.
    for (float step : {0.0f, -1.0f, std::nanf(""), 1e-7f}) {
        EXPECT_THROW(SimpleMath::GetCirclePoint({}, 1, step), engine::ArgumentOutOfRangeException) << step;
    }
}

TEST_F(SimpleMathTest, GetNearestIndexIgnoresHeightUnlessAskedAndKeepsTheLaterOfEqualPoints) {
    const std::vector<Vector3> list{{3, 0, 0}, {0.5f, 5, 0}, {0, 0, 1}};
    // Without height the distances are 3, 0.5 and 1, so index 1 wins. With height that point is
    // about 5 away, out of range, and index 2 wins.
    EXPECT_EQ(SimpleMath::GetNearestIndex({}, 2, list, false), 1);
    EXPECT_EQ(SimpleMath::GetNearestIndex({}, 2, list, true), 2);
    EXPECT_EQ(SimpleMath::GetNearestIndex({}, 0.4f, list, false), -1);
    EXPECT_EQ(SimpleMath::GetNearestIndex({}, 2, {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}}, true), 2);
    // A point exactly at the range still counts; with no candidate the result is -1.
    EXPECT_EQ(SimpleMath::GetNearestIndex({}, 2, {{2, 0, 0}}, true), 0);
    EXPECT_EQ(SimpleMath::GetNearestIndex({}, 2, {}, true), -1);
}

TEST_F(SimpleMathTest, InRangeTakesThePointAtTheCentresHeightWithoutCompareY) {
    float sqr = -1;
    // Without height the squared distance is 9 + 16 = 25, exactly 5 squared, and the limit is
    // inclusive. The squared distance is written for a point out of range too.
    EXPECT_TRUE(SimpleMath::InRange({3, 100, 4}, {0, 1, 0}, 5, false, sqr));
    EXPECT_FLOAT_EQ(sqr, 25);
    EXPECT_FALSE(SimpleMath::InRange({3, 100, 4}, {0, 1, 0}, 5, true, sqr));
    EXPECT_FLOAT_EQ(sqr, 9 + 99 * 99 + 16);
    EXPECT_TRUE(SimpleMath::InRange2D({3, 4}, {0, 0}, 5));
    EXPECT_FALSE(SimpleMath::InRange2D({3, 4.01f}, {0, 0}, 5));
}

// --- Random ----------------------------------------------------------------------------------------------

TEST_F(SimpleMathTest, NewGuidIsTwentyTwoUrlSafeBase64Characters) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::set<std::string> seen;
    std::set<char> used;
    for (int i = 0; i < 300; ++i) {
        const std::string id = SimpleMath::NewGuid();
        // A GUID's 128 bits at 6 bits a character need 22 characters once the padding is dropped.
        ASSERT_EQ(id.size(), 22u);
        for (char c : id) {
            ASSERT_NE(alphabet.find(c), std::string::npos) << id;
            used.insert(c);
        }
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 300u);
    // 6,600 characters cover the whole alphabet, the two replacements included.
    EXPECT_EQ(used.size(), 64u);
}

TEST_F(SimpleMathTest, RandomDrawsStayInTheirShapes) {
    for (int i = 0; i < 50; ++i) {
        const Quaternion y = SimpleMath::RandomRotation(true);
        // A turn about the vertical axis is the only kind that leaves the up vector in place.
        EXPECT_TRUE(NearVec(y * Vector3::up(), Vector3::up())) << i;
        const Vector3 flat = SimpleMath::RandomVector3(true);
        EXPECT_EQ(flat.y, 0.0f);
        EXPECT_LE(flat.Magnitude(), 1.0f + 1e-6f);
        const Vector3 a{1, 2, 3}, b{-3, 0, 7};
        const Vector3 p = SimpleMath::RandomBetween(a, b);
        // The two partial distances add up to the whole only when the point lies on the segment
        // between a and b.
        EXPECT_NEAR(Vector3::Distance(a, p) + Vector3::Distance(p, b), Vector3::Distance(a, b), 1e-4f);
    }
}

// --- Rotations -------------------------------------------------------------------------------------------

TEST_F(SimpleMathTest, GetRotationXZLooksAlongTheFlattenedDirection) {
    // The difference is (2, 7, 0); without its height it points along +x.
    EXPECT_TRUE(NearVec(SimpleMath::GetRotationXZ({1, 0, 1}, {3, 7, 1}) * Vector3::forward(), {1, 0, 0}));
    EXPECT_TRUE(NearVec(SimpleMath::GetRotationXZ({0, 0, 0}, {0, -4, -2}) * Vector3::forward(), {0, 0, -1}));
    // The target is straight above, so the flattened direction is zero and the result falls back
    // to the identity.
    EXPECT_TRUE(NearQuat(SimpleMath::GetRotationXZ({1, 0, 1}, {1, 9, 1}), Quaternion::identity()));
}

TEST_F(SimpleMathTest, DerivToAngVelUndoesAngVelToDeriv) {
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    const Vector3 w{0.3f, -1.2f, 2.5f};
    EXPECT_TRUE(NearVec(SimpleMath::DerivToAngVel(q, SimpleMath::AngVelToDeriv(q, w)), w));
}

// A thousand steps of 1 ms at a quarter turn a second make 90 degrees about y, which carries
// forward to +x. The wider tolerance allows for step error, while the length must still be 1 after
// so many steps.
TEST_F(SimpleMathTest, IntegrateRotationTurnsAtTheAngularVelocity) {
    Quaternion q = Quaternion::identity();
    for (int i = 0; i < 1000; ++i) {
        q = SimpleMath::IntegrateRotation(q, {0, engine::Mathf::PI / 2, 0}, 0.001f);
    }
    EXPECT_TRUE(NearVec(q * Vector3::forward(), {1, 0, 0}, 2e-3f));
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    const Quaternion r = Quaternion::Euler(10, 20, 30);
    // With no time passed the rotation is unchanged, whatever the velocity.
    EXPECT_TRUE(NearQuat(SimpleMath::IntegrateRotation(r, {5, 5, 5}, 0), r));
}

TEST_F(SimpleMathTest, QuaternionSmoothDampWaitsForAFrameThenSettlesOnTheNearSideOfTheTarget) {
    const Quaternion start = Quaternion::identity();
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    // The same rotation written on the far side of the sphere.
    const Quaternion target{-turned.x, -turned.y, -turned.z, -turned.w};
    // Carries the rate of change from one call to the next, so the same variable must be passed
    // throughout a movement, starting at zero.
    Quaternion deriv{0, 0, 0, 0};
    // No frame has run: no time has passed.
    EXPECT_TRUE(NearQuat(SimpleMath::QuaternionSmoothDamp(start, target, deriv, 0.1f), start));

    // Gives the helper a nonzero elapsed time. No frame runs inside the loop, so its 120 calls all
    // use the same time step.
    Frames(1);
    Quaternion q = start;
    for (int i = 0; i < 120; ++i) {
        q = SimpleMath::QuaternionSmoothDamp(q, target, deriv, 0.1f);
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4f) << i;
    }
    // NearQuat distinguishes signs, so this proves that q settled on turned, the near side, and
    // not on target as it was written.
    EXPECT_TRUE(NearQuat(q, turned, 1e-3f));
    // A unit quaternion can only move at right angles to itself, so the part of the rate along q
    // has to be removed.
    EXPECT_NEAR(Quaternion::Dot(deriv, q), 0.0f, 1e-4f);
}

} // namespace
