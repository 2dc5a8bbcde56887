/*
 * Rounds doubles to whole numbers or to 0 to 15 decimals, with ties going to the even neighbour or
 * away from zero. The digit versions scale by a power of ten, round the product and divide back.
 * They look the power up before testing the value, so bad digits throw even for NaN or huge input.
 */
#include "engine/base/Rounding.h"

#include <cmath>

#include "engine/base/Exception.h"

namespace engine {

namespace {
constexpr double kPowersOf10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// Above this every double is a whole number, and .NET leaves it as it is.
constexpr double kRoundLimit = 1e16;

double PowerFor(int digits) {
    if (digits < 0 || digits > 15) {
        throw ArgumentOutOfRangeException("Rounding digits must be between 0 and 15, inclusive.");
    }
    return kPowersOf10[digits];
}
} // namespace

double RoundHalfEven(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 4503599627370496.0) { // 2^52: already whole
        return value;
    }
    double away = std::round(value);
    // A tie is rounded at half size: 2.5 gives 1.25, then 1, then 2, while 3.5 gives 1.75, then 2,
    // then 4.
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        away = 2.0 * std::round(value / 2.0); // exact: halving a double below 2^52 loses nothing
    }
    return std::copysign(away, value);
}

double RoundHalfEven(double value, int digits) {
    double power = PowerFor(digits);
    // NaN and the infinities fail this test too and come back unchanged.
    if (std::fabs(value) < kRoundLimit) {
        value = RoundHalfEven(value * power) / power;
    }
    return value;
}

double RoundHalfAwayFromZero(double value) {
    return std::round(value);
}

double RoundHalfAwayFromZero(double value, int digits) {
    double power = PowerFor(digits);
    if (std::fabs(value) < kRoundLimit) {
        double scaled = value * power;
        double whole = std::trunc(scaled);
        double fraction = scaled - whole;
        // With -1.25 and one digit, -12.5 splits into -12 and -0.5, steps to -13 and gives -1.3.
        if (std::fabs(fraction) >= 0.5) {
            whole += std::copysign(1.0, fraction);
        }
        value = std::copysign(whole, scaled) / power;
    }
    return value;
}

} // namespace engine
