#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/TimeSpan.h"

namespace engine {

class Culture;

enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
/// The enum value name ("Monday"), as C# writes it.
const char* ToString(DayOfWeek day);

/// A calendar date and time of day in ticks of 100 ns since 0001-01-01 00:00:00 (.NET DateTime,
/// proleptic Gregorian calendar, years 1 to 9999). It carries no time-zone kind: Now() is local time,
/// UtcNow() is UTC, and which one a value holds is up to its user.
class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    /// MinValue.
    constexpr DateTime() = default;
    /// ArgumentOutOfRangeException outside MinTicks..MaxTicks.
    explicit DateTime(int64_t ticks);
    /// ArgumentOutOfRangeException for a date or time that does not exist.
    DateTime(int year, int month, int day);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    /// 1970-01-01 00:00:00.
    static DateTime UnixEpoch() { return DateTime(621'355'968'000'000'000); }
    /// Local now and UTC now, from the engine clock (Clock.h: the system clock unless a test fixed it).
    static DateTime Now();
    static DateTime UtcNow();
    /// Local today at 00:00.
    static DateTime Today() { return Now().Date(); }

    static bool IsLeapYear(int year);
    /// ArgumentOutOfRangeException for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    /// 1..366.
    int DayOfYear() const;
    /// The same day at 00:00.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    /// Each throws ArgumentOutOfRangeException when the result leaves the representable range.
    /// Fractions are kept to the tick and the rest is cut toward zero (.NET 7+; older .NET rounded to ms).
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    /// Calendar months and years; the day is clamped to the length of the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    /// The current culture's general pattern: short date + ' ' + long time ("MM/dd/yyyy HH:mm:ss" invariant).
    std::string ToString() const;
    /// A .NET format: empty or "G" general, "g", "d", "T", "t", "s" (sortable), "o" (round trip), or a custom
    /// pattern of yyyy, yy, y, MM, M, dd, d, HH, H, mm, m, ss, s, f.., '/' ':' separators, quoted literals and
    /// '\' escapes. Month and day names are not supported (FormatException), nor is anything else.
    std::string ToString(std::string_view format, const Culture* culture = nullptr) const;
    void AppendTo(std::string& out, std::string_view format, const Culture& culture) const;

    /// Parses what ToString writes in the culture (current when none): its general pattern, its short date
    /// with a short time or alone, and the ISO forms "yyyy-MM-dd[THH:mm:ss[.fffffff]]"; one or two digits for
    /// month, day, hour, minute and second; blanks around. Failure gives false and MinValue, like C# TryParse.
    static bool TryParse(std::string_view text, DateTime& result, const Culture* culture = nullptr);
    /// Parses text that matches a custom pattern exactly (digit counts included; "M" takes one or two digits).
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                              const Culture* culture = nullptr);
    /// TryParse that throws FormatException.
    static DateTime Parse(std::string_view text, const Culture* culture = nullptr);

    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Add(-b); }
    friend constexpr bool operator==(DateTime, DateTime) = default;
    friend constexpr auto operator<=>(DateTime, DateTime) = default;

private:
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;
    DateTime AddUnits(double value, int64_t ticksPerUnit) const;

    int64_t ticks_ = 0;
};

} // namespace engine
