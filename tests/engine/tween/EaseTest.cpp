/*
 * Compares EvaluateEase with a second, double-precision set of curve formulas. AllEases lists the
 * enum values, and the parameterized EaseCurve suite runs its three tests on each: closeness to
 * Reference at five points, exact end values, and clamping outside zero to one. An enum value
 * without a formula in Reference fails through ADD_FAILURE, so a new curve has to be added there
 * too.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;

namespace engine {
// Has to live in namespace engine, where GoogleTest's argument-dependent lookup finds it and
// prints the name in failures.
void PrintTo(Ease ease, std::ostream* os) {
    *os << ToString(ease);
}
} // namespace engine

namespace {

// Reference curves written independently of the library, in double precision, after Penner's
// original (time, begin, change, duration) equations with begin 0, change 1 and duration 1.
constexpr double kPi = 3.14159265358979323846;

// Joins four parabolas of the same steepness, each shifted to its own low point. At t = 0.5 the
// second applies: 0.5 - 1.5 / 2.75 is about -0.04545, its square times 7.5625 is 0.015625, and
// adding 0.75 gives 0.765625.
double PennerOutBounce(double t) {
    if (t < 1 / 2.75) {
        return 7.5625 * t * t;
    }
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double Reference(Ease ease, double t) {
    // Sets how far the Back curves overshoot: InBack at t = 0.25 gives 0.0625 * (2.70158 * 0.25 -
    // 1.70158), about -0.064.
    const double s = 1.70158;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return -std::cos(t * kPi / 2) + 1;
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -0.5 * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2);
    case Ease::InOutQuad:
        // The InOut cases that double t treat 0 to 1 as the first half and 1 to 2 as the second.
        // For t = 0.75 this gives 1.5, then 0.5 after the shift, and the result is -0.5 * (0.5 *
        // -1.5 - 1) = 0.875.
        t *= 2;
        if (t < 1)
            return 0.5 * t * t;
        t -= 1;
        return -0.5 * (t * (t - 2) - 1);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        t -= 1;
        return t * t * t + 1;
    case Ease::InOutCubic:
        t *= 2;
        if (t < 1)
            return 0.5 * t * t * t;
        t -= 2;
        return 0.5 * (t * t * t + 2);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        t -= 1;
        return -(t * t * t * t - 1);
    case Ease::InOutQuart:
        t *= 2;
        if (t < 1)
            return 0.5 * t * t * t * t;
        t -= 2;
        return -0.5 * (t * t * t * t - 2);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1;
        return t * t * t * t * t + 1;
    case Ease::InOutQuint:
        t *= 2;
        if (t < 1)
            return 0.5 * t * t * t * t * t;
        t -= 2;
        return 0.5 * (t * t * t * t * t + 2);
    case Ease::InExpo:
        // The bare power gives 2^-10, about 0.00098, at t = 0, which is far outside the test's
        // tolerance, so zero is handled apart.
        return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
    case Ease::OutExpo:
        return t == 1 ? 1 : -std::pow(2, -10 * t) + 1;
    case Ease::InOutExpo:
        if (t == 0 || t == 1)
            return t;
        t *= 2;
        if (t < 1)
            return 0.5 * std::pow(2, 10 * (t - 1));
        return 0.5 * (-std::pow(2, -10 * (t - 1)) + 2);
    case Ease::InCirc:
        return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc:
        t -= 1;
        return std::sqrt(1 - t * t);
    case Ease::InOutCirc:
        t *= 2;
        if (t < 1)
            return -0.5 * (std::sqrt(1 - t * t) - 1);
        t -= 2;
        return 0.5 * (std::sqrt(1 - t * t) + 1);
    case Ease::InElastic: {
        if (t == 0 || t == 1)
            return t;
        // With q a quarter of the period p, the sine is at -1 when the shifted t is 0, so the
        // curve arrives at 1.
        double p = 0.3, q = p / 4;
        t -= 1;
        return -(std::pow(2, 10 * t) * std::sin((t - q) * 2 * kPi / p));
    }
    case Ease::OutElastic: {
        if (t == 0 || t == 1)
            return t;
        double p = 0.3, q = p / 4;
        return std::pow(2, -10 * t) * std::sin((t - q) * 2 * kPi / p) + 1;
    }
    case Ease::InOutElastic: {
        if (t == 0 || t == 1)
            return t;
        double p = 0.3 * 1.5, q = p / 4;
        t *= 2;
        t -= 1;
        if (t < 0)
            return -0.5 * (std::pow(2, 10 * t) * std::sin((t - q) * 2 * kPi / p));
        return std::pow(2, -10 * t) * std::sin((t - q) * 2 * kPi / p) * 0.5 + 1;
    }
    case Ease::InBack:
        return t * t * ((s + 1) * t - s);
    case Ease::OutBack:
        t -= 1;
        return t * t * ((s + 1) * t + s) + 1;
    case Ease::InOutBack: {
        double s2 = s * 1.525;
        t *= 2;
        if (t < 1)
            return 0.5 * (t * t * ((s2 + 1) * t - s2));
        t -= 2;
        return 0.5 * (t * t * ((s2 + 1) * t + s2) + 2);
    }
    case Ease::InBounce:
        // Mirrors the out curve in both time and value; InOutBounce below builds each half from
        // the same function at double speed.
        return 1 - PennerOutBounce(1 - t);
    case Ease::OutBounce:
        return PennerOutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5)
            return (1 - PennerOutBounce(1 - 2 * t)) * 0.5;
        return PennerOutBounce(2 * t - 1) * 0.5 + 0.5;
    }
    // Reached when no case matches, since each case above returns.
    ADD_FAILURE() << "no reference for ease " << static_cast<int>(ease);
    return 0;
}

class EaseCurve : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseCurve, MatchesTheReferenceAtQuarterPoints) {
    // Quarter points are exact in binary floating point, so the cast to float adds no error of its
    // own.
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        EXPECT_NEAR(engine::EvaluateEase(GetParam(), static_cast<float>(t)), Reference(GetParam(), t), 2e-5)
            << "at t = " << t;
    }
}

TEST_P(EaseCurve, StartsAtExactlyZeroAndEndsAtExactlyOne) {
    // Compared without tolerance, because a tween has to land exactly on its end value.
    EXPECT_EQ(engine::EvaluateEase(GetParam(), 0.0f), 0.0f);
    EXPECT_EQ(engine::EvaluateEase(GetParam(), 1.0f), 1.0f);
}

TEST_P(EaseCurve, ClampsProgressOutsideZeroToOne) {
    EXPECT_EQ(engine::EvaluateEase(GetParam(), -0.5f), 0.0f);
    EXPECT_EQ(engine::EvaluateEase(GetParam(), 1.5f), 1.0f);
}

std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    // Relies on the enum values running from 0 to kEaseCount - 1 without gaps.
    for (int32_t i = 0; i < engine::kEaseCount; ++i) {
        all.push_back(static_cast<Ease>(i));
    }
    return all;
}

// The curve names become part of the test names, so they must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllCurves, EaseCurve, ::testing::ValuesIn(AllEases()),
                         [](const ::testing::TestParamInfo<Ease>& info) { return std::string(ToString(info.param)); });

} // namespace
