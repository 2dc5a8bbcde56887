/*
 * Checks rotations, matrix inversion and float comparison, allowing small tolerances where
 * rounding is expected.
 */
#include <gtest/gtest.h>

#include "engine/base/Math.h"

using namespace engine;

TEST(MathTest, EulerRoundTripsThroughQuaternion) {
    struct Case { Vector3 e; };
    for (Vector3 e : {Vector3{0, 0, 120}, Vector3{270, 30, 0}, Vector3{10, 200, 45}}) {
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        // Rotations are compared instead of angles, because several sets of angles can describe
        // the same rotation.
        EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(e)) << e.x << "," << e.y << "," << e.z;
    }
    Vector3 z = Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0};
    EXPECT_NEAR(z.x, 0, 1e-5);
    EXPECT_NEAR(z.y, 1, 1e-5);
}

TEST(MathTest, MatrixInverseUndoesTransform) {
    // Uneven scale together with rotation and translation means that a transpose would not pass
    // for the inverse.
    Matrix4x4 m = Matrix4x4::TRS({3, -2, 1}, Quaternion::Euler(0, 0, 30), {2, 0.5f, 1});
    Vector3 p{1.5f, 7, 0};
    Vector3 back = m.Inverse().MultiplyPoint(m.MultiplyPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
}

TEST(MathTest, ApproximatelyUsesRelativeTolerance) {
    // The sum rounds to the float just above 1, so the two arguments really differ.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.5625f, 9.0f / 16.0f));
    // Halves go to the even neighbour: 2.5 gives 2, and 3.5 gives 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
}
