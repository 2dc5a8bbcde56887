/*
 * Reads the engine clock and converts between ticks, seconds, days, date-times and display text.
 * The current-time functions count from year 1, while the conversions to a date-time add their
 * argument to 1970, so a value from CurrentTicks must not go straight into TicksToDateTime. Going
 * from seconds to days passes through ticks and shares their saturation.
 */
#include "framework/utils/TimeUtils.h"

#include <cmath>
#include <limits>

#include "engine/base/Format.h"
#include "engine/base/StaticReset.h"
#include "engine/base/TimeSpan.h"

namespace Sorvane::Utils {

namespace {
// Its initialiser runs for the side effect: a static reset puts the time scale back to 1.
const bool kResetRegistered = [] {
    engine::StaticReset::Register([] { TimeUtils::SetTargetTimeScale(1); });
    return true;
}();

// The engine clock gives local and UTC now but not the offset between them; zones are whole minutes, so
// rounding the difference removes the time between the two reads.
engine::TimeSpan LocalOffset() {
    const int64_t diff = (engine::DateTime::Now() - engine::DateTime::UtcNow()).Ticks();
    const int64_t minute = engine::TimeSpan::TicksPerMinute;
    // Division cuts toward zero, so the half minute takes the sign of diff. Two hours less 3 ticks
    // becomes just under 120.5 minutes, cut to 120.
    const int64_t rounded = (diff >= 0 ? diff + minute / 2 : diff - minute / 2) / minute * minute;
    return engine::TimeSpan(rounded);
}
} // namespace

engine::DateTime TimeUtils::Now() { return engine::DateTime::Now(); }

int64_t TimeUtils::CurrentTicks() { return Now().Ticks(); }

int64_t TimeUtils::CurrentTicksUtc() { return engine::DateTime::UtcNow().Ticks(); }

int32_t TimeUtils::CurrentDays() { return static_cast<int32_t>(CurrentTicks() / engine::TimeSpan::TicksPerDay); }

double TimeUtils::CurrentSeconds() { return TicksToSeconds(CurrentTicks()); }

double TimeUtils::CurrentSecondsUtc() { return TicksToSeconds(CurrentTicksUtc()); }

double TimeUtils::TicksToSeconds(int64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(engine::TimeSpan::TicksPerSecond);
}

int64_t TimeUtils::SecondsToTicks(double seconds) {
    const double ticks = seconds * static_cast<double>(engine::TimeSpan::TicksPerSecond);
    if (std::isnan(ticks)) {
        return 0;
    }
    // 2^63 is the first double past the range.
    if (ticks >= 9223372036854775808.0) {
        return std::numeric_limits<int64_t>::max();
    }
    // Strictly less, because -2^63 itself fits. Casting a value outside the range would be
    // undefined.
    if (ticks < -9223372036854775808.0) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(ticks);
}

// Uses the offset in force now, whatever the date, so a date from the other half of a
// daylight-saving year gets today's offset.
engine::DateTime TimeUtils::TicksToDateTime(int64_t ticks) { return Epoch.AddTicks(ticks) + LocalOffset(); }

engine::DateTime TimeUtils::SecondsToDateTime(double seconds) { return Epoch.AddSeconds(seconds); }

double TimeUtils::TimespanSeconds(int64_t ticks, int64_t lastTicks) {
    return engine::TimeSpan(ticks - lastTicks).TotalSeconds();
}

double TimeUtils::TimespanHours(int64_t ticks, int64_t lastTicks) {
    return engine::TimeSpan(ticks - lastTicks).TotalHours();
}

int32_t TimeUtils::SecondsToDays(double seconds) {
    return static_cast<int32_t>(SecondsToTicks(seconds) / engine::TimeSpan::TicksPerDay);
}

double TimeUtils::DaysToSeconds(int32_t days) { return static_cast<double>(days) * 86400.0; }

std::string TimeUtils::FormatTimeSpan(double seconds) {
    const engine::TimeSpan t = engine::TimeSpan::FromSeconds(seconds);
    // 93784 seconds give "1:02:03:04", and 3725 give "01:02:05".
    if (t.Days() > 0) {
        return engine::Format("{0}:{1:00}:{2:00}:{3:00}", t.Days(), t.Hours(), t.Minutes(), t.Seconds());
    }
    if (t.Hours() > 0) {
        return engine::Format("{0:00}:{1:00}:{2:00}", t.Hours(), t.Minutes(), t.Seconds());
    }
    return engine::Format("{0:00}:{1:00}", t.Minutes(), t.Seconds());
}

std::string TimeUtils::FormatTimeSpanExcludeSecond(double seconds) {
    const engine::TimeSpan t = engine::TimeSpan::FromSeconds(seconds);
    // Hours here are those left after whole days: 90000 seconds, a day and an hour, give
    // "01h:00min".
    if (t.Hours() > 0) {
        return engine::Format("{0:00}h:{1:00}min", t.Hours(), t.Minutes());
    }
    return engine::Format("{0:00}min", t.Minutes());
}

} // namespace Sorvane::Utils
