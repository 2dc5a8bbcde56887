/*
 * Converts between Unix seconds, day numbers, ticks and dates, and shortens money amounts to text.
 * Day numbers come from dividing by the mutable `TimePerDay`, while weekdays and day starts go
 * through engine::DateTime. The shared state is the three static fields, which the registered
 * reset puts back.
 */
#include "framework/pattern/GameUtils.h"

#include <cmath>
#include <limits>

#include "engine/base/Format.h"
#include "engine/base/Rounding.h"
#include "engine/base/StaticReset.h"
#include "engine/base/TimeSpan.h"

namespace Root::Scripts::Pattern {

namespace {
// Exists for its initialiser, which registers the callback during static initialisation; the
// values set there must match the initial ones in the header.
const bool kResetRegistered = [] {
    engine::StaticReset::Register([] {
        GameUtils::IsPlaying = false;
        GameUtils::TimePerDay = 86400;
        GameUtils::TimeNow = 0;
    });
    return true;
}();

// Clamps before the cast because converting an out-of-range or NaN double to int32_t is undefined
// behaviour. In range, -1.5 gives -1.
int32_t TruncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}
} // namespace

int32_t GameUtils::DayOfTime(double time) { return TruncateToInt(time / TimePerDay); }

int32_t GameUtils::DayUtc(double time) { return DayOfTime(time); }

int64_t GameUtils::SecondToTick(double seconds) {
    // 922,337,203,685 whole seconds is the most whose ticks fit in 64 bits.
    constexpr double kMaxWholeSeconds = static_cast<double>(INT64_MAX / engine::TimeSpan::TicksPerSecond);
    const double whole = std::trunc(seconds);
    // Written as a negated `<=` so that NaN, which fails every ordered comparison, also lands
    // here.
    if (!(std::fabs(whole) <= kMaxWholeSeconds)) {
        return 0;
    }
    return static_cast<int64_t>(whole) * engine::TimeSpan::TicksPerSecond;
}

int32_t GameUtils::CurrentDayOfWeek() {
    const int32_t day = static_cast<int32_t>(ConvertUnixTimeToDateTimeUtc(TimeNow).DayOfWeek());
    return day == static_cast<int32_t>(engine::DayOfWeek::Sunday) ? 7 : day;
}

engine::DateTime GameUtils::ConvertUnixTimeToDateTimeUtc(double unixTime) {
    return engine::DateTime::UnixEpoch().AddSeconds(unixTime);
}

double GameUtils::ConvertDateTimeToSeconds(engine::DateTime d) { return (d - engine::DateTime::UnixEpoch()).TotalSeconds(); }

double GameUtils::StartTimeOfDayUtc(engine::DateTime d) { return ConvertDateTimeToSeconds(d.Date()); }

double GameUtils::StartTimeOfDayUtc(double time) {
    // The extra tick carries a time in the last tick before midnight into the next day; exact
    // midnight keeps its own day.
    return ConvertDateTimeToSeconds(ConvertUnixTimeToDateTimeUtc(time).AddTicks(1).Date());
}

std::string GameUtils::FormatMoneyK(double value, int32_t dot) { return FormatMoney_(value, dot, 1000); }

std::string GameUtils::FormatMoneyK2(double value, int32_t dot) { return FormatMoney_(value, dot, 10000); }

// `thousandFrom` moves only the "K" threshold: 1500 with `dot` 1 gives "1.5K" from 1000 on, but
// "1500" from 10000 on. Negative values match no branch and get no suffix.
std::string GameUtils::FormatMoney_(double value, int32_t dot, double thousandFrom) {
    double q = value;
    const char* suffix = "";
    if (value >= 1'000'000'000) {
        q = value / 1'000'000'000;
        suffix = "B";
    } else if (value >= 1'000'000) {
        q = value / 1'000'000;
        suffix = "M";
    } else if (value >= thousandFrom) {
        q = value / 1000;
        suffix = "K";
    }
    // The suffix is already fixed here, so 999999 with `dot` 0 becomes 999.999 and then "1000K",
    // not "1M".
    return engine::ToText(engine::RoundHalfEven(q, dot)) + suffix;
}

} // namespace Root::Scripts::Pattern
