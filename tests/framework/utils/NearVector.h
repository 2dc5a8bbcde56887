/*
 * Comparison helpers for vectors and quaternions that return a GoogleTest AssertionResult, so that
 * EXPECT_TRUE prints both values and the tolerance on failure.
 */
#pragma once
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/Math.h"

namespace utilstest {

// Measures the straight-line distance, so errors in several components add up. A distance equal to
// the tolerance passes; a NaN component fails, because its comparison is false.
inline ::testing::AssertionResult NearVec(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    if (engine::Vector3::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

/// Component-wise: q and -q are told apart on purpose.
inline ::testing::AssertionResult NearQuat(engine::Quaternion actual, engine::Quaternion expected,
                                           float tolerance = 1e-4f) {
    // Each component has the whole tolerance to itself. A caller that accepts either sign of a
    // rotation has to bring both quaternions to the same sign first.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance && std::fabs(actual.w - expected.w) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                         << actual.w << ") is not within " << tolerance << " of (" << expected.x
                                         << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

} // namespace utilstest
