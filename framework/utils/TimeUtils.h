#pragma once
#include <cstdint>
#include <string>

#include "engine/base/DateTime.h"

namespace Sorvane::Utils {

/// Clock and tick conversions. Ticks are 100 ns units since 0001-01-01; "local" is the engine clock's local time.
class TimeUtils {
public:
    TimeUtils() = delete;

    /// 1970-01-01 00:00:00; our date-times carry no zone, so the two are the same value.
    static inline const engine::DateTime Epoch = engine::DateTime::UnixEpoch();
    static inline const engine::DateTime EpochUtc = engine::DateTime::UnixEpoch();

    /// Nothing reads it; kept for the code written against it. Initially 1.
    static float TargetTimeScale() { return targetTimeScale_; }
    static void SetTargetTimeScale(float value) { targetTimeScale_ = value; }

    static engine::DateTime Now();
    static int64_t CurrentTicks();
    static int64_t CurrentTicksUtc();
    /// Whole days in CurrentTicks.
    static int32_t CurrentDays();
    static double CurrentSeconds();
    static double CurrentSecondsUtc();
    static double TicksToSeconds(int64_t ticks);
    /// seconds × 10,000,000 cut toward zero, so fractions of a second survive (unlike
    /// GameUtils::SecondToTick); saturated at the 64-bit range, NaN gives 0.
    static int64_t SecondsToTicks(double seconds);
    /// Epoch + ticks read as UTC, in local time.
    static engine::DateTime TicksToDateTime(int64_t ticks);
    /// Epoch + seconds, no zone conversion.
    static engine::DateTime SecondsToDateTime(double seconds);
    static double TimespanSeconds(int64_t ticks, int64_t lastTicks);
    static double TimespanHours(int64_t ticks, int64_t lastTicks);
    static int32_t SecondsToDays(double seconds);
    static double DaysToSeconds(int32_t days);
    /// "d:hh:mm:ss" with days, else "hh:mm:ss" with hours, else "mm:ss".
    static std::string FormatTimeSpan(double seconds);
    /// "05h:07min" when there are hours of the day, else "07min"; whole days are dropped.
    static std::string FormatTimeSpanExcludeSecond(double seconds);

private:
    static inline float targetTimeScale_ = 1;
};

} // namespace Sorvane::Utils
