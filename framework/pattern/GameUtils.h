#pragma once
#include <cstdint>
#include <string>

#include "engine/base/DateTime.h"

namespace Root::Scripts::Pattern {

/// Game-wide time and money helpers. Times are seconds since 1970-01-01 00:00:00 UTC unless said otherwise.
class GameUtils {
public:
    GameUtils() = delete;

    static inline bool IsPlaying = false;
    /// Seconds in a day.
    static inline double TimePerDay = 86400;
    /// The clock value CurrentDayOfWeek reads.
    static inline double TimeNow = 0;

    /// Whole days in `time`, truncated toward zero (saturated at the int range; NaN gives 0).
    static int32_t DayOfTime(double time);
    /// The same as DayOfTime.
    static int32_t DayUtc(double time);
    /// Whole seconds times 10,000,000: the fraction of a second is dropped first. A value whose tick count
    /// does not fit in 64 bits (infinite, NaN, beyond about 29,000 years) gives 0.
    static int64_t SecondToTick(double seconds);
    /// Weekday of TimeNow as a UTC date: Monday 1 to Saturday 6, Sunday 7.
    static int32_t CurrentDayOfWeek();
    static engine::DateTime ConvertUnixTimeToDateTimeUtc(double unixTime);
    /// Seconds (with fraction) from 1970-01-01 00:00:00 to `d`, whatever zone `d` is in.
    static double ConvertDateTimeToSeconds(engine::DateTime d);
    /// Seconds at 00:00 of `d`'s date.
    static double StartTimeOfDayUtc(engine::DateTime d);
    /// Seconds at 00:00 (UTC) of the day of `time` plus one tick.
    static double StartTimeOfDayUtc(double time);

    /// Money text of the counter: "B", "M" or "K" by magnitude (chosen before rounding), the quotient rounded
    /// half to even to `dot` decimals in its default text; below 1,000 the value itself, rounded.
    static std::string FormatMoneyK(double value, int32_t dot);
    /// As FormatMoneyK, with the "K" form from 10,000 on.
    static std::string FormatMoneyK2(double value, int32_t dot);

private:
    static std::string FormatMoney_(double value, int32_t dot, double thousandFrom);
};

} // namespace Root::Scripts::Pattern
