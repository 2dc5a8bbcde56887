/*
 * Builds, combines and prints intervals held as one signed 64-bit tick count. The component
 * constructors sum in 128 bits, the From methods scale a double, and both check the range before
 * narrowing to 64 bits. The operators detect overflow and throw instead of wrapping. ToString
 * splits the magnitude into days, hours, minutes, seconds and leftover ticks.
 */
#include "engine/base/TimeSpan.h"

#include <charconv>
#include <cmath>

#include "engine/base/Exception.h"

namespace engine {

namespace {
TimeSpan FromUnits(double value, double ticksPerUnit) {
    // NaN needs its own test, because it compares false with both limits below and would reach the
    // integer cast.
    if (std::isnan(value)) {
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    }
    double ticks = value * ticksPerUnit;
    // 2^63 as a double; every double below it converts to int64 without overflow.
    if (ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    // The cast cuts towards zero: 0.00025 ms is 2.5 ticks and becomes 2, and -2.5 becomes -2.
    return TimeSpan(static_cast<int64_t>(ticks));
}

// Takes 128 bits because int components can exceed 64: 2147483647 hours is about 7.7e19 ticks.
// Only the final sum is checked, so large parts of opposite sign may cancel out.
int64_t CheckedTicks(__int128 ticks) {
    if (ticks > INT64_MAX || ticks < INT64_MIN) {
        throw ArgumentOutOfRangeException("TimeSpan overflowed because the duration is too long.");
    }
    return static_cast<int64_t>(ticks);
}

// The width is a minimum, so longer numbers are not cut. The value must not be negative, or the
// zeros would land before its minus sign.
void AppendPadded(std::string& out, int64_t value, int width) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    for (int n = static_cast<int>(end - buf); n < width; ++n) {
        out += '0';
    }
    out.append(buf, end);
}
} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(CheckedTicks((static_cast<__int128>(hours) * 3600 + minutes * int64_t{60} + seconds) * TicksPerSecond)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(
          CheckedTicks((static_cast<__int128>(days) * 86400 + hours * int64_t{3600} + minutes * int64_t{60} + seconds) *
                           TicksPerSecond +
                       static_cast<__int128>(milliseconds) * TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double value) {
    return FromUnits(value, static_cast<double>(TicksPerDay));
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromUnits(value, static_cast<double>(TicksPerHour));
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromUnits(value, static_cast<double>(TicksPerMinute));
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromUnits(value, static_cast<double>(TicksPerSecond));
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromUnits(value, static_cast<double>(TicksPerMillisecond));
}

TimeSpan TimeSpan::Duration() const {
    // INT64_MIN has no positive counterpart in 64 bits, so negating it would overflow.
    if (ticks_ == INT64_MIN) {
        throw OverflowException("The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
                                "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    }
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    int64_t sum;
    // The builtin reports overflow without the undefined behaviour of a plain signed addition.
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &sum)) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(sum);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    int64_t difference;
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference)) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(difference);
}

TimeSpan operator-(TimeSpan a) {
    if (a.ticks_ == INT64_MIN) {
        throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    }
    return TimeSpan(-a.ticks_);
}

std::string TimeSpan::ToString(std::string_view spec) const {
    if (!(spec.empty() || spec == "c" || spec == "t" || spec == "T")) {
        throw FormatException("Input string was not in a correct format.");
    }
    std::string out;
    // Work on the magnitude in unsigned arithmetic so that MinValue has one too.
    uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    if (ticks_ < 0) {
        out += '-';
    }
    uint64_t days = magnitude / TicksPerDay;
    uint64_t rest = magnitude % TicksPerDay;
    // The day part appears only when it is not zero; a negative interval of 1 day, 2:03:04.5
    // prints as -1.02:03:04.5000000.
    if (days != 0) {
        AppendPadded(out, static_cast<int64_t>(days), 1);
        out += '.';
    }
    AppendPadded(out, static_cast<int64_t>(rest / TicksPerHour), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(rest / TicksPerMinute % 60), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(rest / TicksPerSecond % 60), 2);
    // A tick is a ten-millionth of a second, so seven digits show the remainder exactly: one tick
    // prints as .0000001.
    if (uint64_t fraction = rest % TicksPerSecond; fraction != 0) {
        out += '.';
        AppendPadded(out, static_cast<int64_t>(fraction), 7);
    }
    return out;
}

} // namespace engine
