/*
 * Fixes the behaviour of the engine's date, time span and clock types with known calendar values,
 * texts and failure cases. Dates and spans are both counted in ticks of 100 nanoseconds, and most
 * expectations come down to arithmetic on that count. Text cases depend on the current culture and
 * the last test on a replaceable clock; both are global, so the fixture resets them around its
 * tests. Parsing is checked against formatting by a parameterised round trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Culture.h"
#include "engine/base/DateTime.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/TimeSpan.h"

namespace engine {
// Readable failures: found by argument-dependent lookup.
static void PrintTo(const DateTime& d, std::ostream* os) {
    *os << d.ToString("o", &Culture::Invariant());
}
static void PrintTo(const TimeSpan& t, std::ostream* os) {
    *os << t.ToString();
}
} // namespace engine

using namespace engine;

namespace {

// Culture and clock are shared by the whole process. Resetting them on both sides keeps a test
// from inheriting a setting or passing one on.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Culture::ResetCurrent();
        Clock::ClearOverride();
    }
    void TearDown() override {
        Culture::ResetCurrent();
        Clock::ClearOverride();
    }
};

TEST_F(DateTimeTest, TicksCountHundredNanosecondsSinceYearOne) {
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime::UnixEpoch(), DateTime(1970, 1, 1));
    // 719,162 days times 864,000,000,000 ticks per day.
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000);
    // 739,981 days from 0001-01-01 to 2027-01-01 (checked against an independent calendar).
    EXPECT_EQ(DateTime(2027, 1, 1, 0, 0, 0).Ticks(), 639343584000000000);
    // 739,616 days plus 8 hours, where an hour is 36,000,000,000 ticks.
    EXPECT_EQ(DateTime(2026, 1, 1, 8, 0, 0).Ticks(), 639028512000000000);
    EXPECT_EQ(DateTime(639343584000000000), DateTime(2027, 1, 1));
    // A second holds 10,000,000 ticks, so the last representable moment is 9,999,999 ticks after
    // 23:59:59.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime(9999, 12, 31, 23, 59, 59).Ticks() + 9999999);
    EXPECT_EQ(DateTime(2027, 1, 5, 3, 4, 5, 678).Millisecond(), 678);
}

TEST_F(DateTimeTest, CalendarFieldsComeBackFromTicks) {
    DateTime d(2028, 2, 29, 23, 59, 58);
    EXPECT_EQ(d.Year(), 2028);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 23);
    EXPECT_EQ(d.Minute(), 59);
    EXPECT_EQ(d.Second(), 58);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Tuesday);
    // Day 0 is a Monday, so the weekday is the day number modulo 7: 739,981 leaves 4, which is
    // Friday.
    EXPECT_EQ(DateTime(2027, 1, 1).DayOfWeek(), DayOfWeek::Friday);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), DayOfWeek::Monday);
    EXPECT_STREQ(ToString(DayOfWeek::Sunday), "Sunday");
    EXPECT_EQ(Format("{0}", DateTime(2027, 1, 3).DayOfWeek()), "Sunday");
    EXPECT_EQ(d.Date(), DateTime(2028, 2, 29));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(23, 59, 58));
    EXPECT_EQ(DateTime(9999, 12, 31).Year(), 9999);
    EXPECT_EQ(DateTime(2027, 12, 31).DayOfYear(), 365);
    // Every day of four years round-trips through its fields.
    for (DateTime day(2026, 1, 1); day < DateTime(2030, 1, 1); day = day.AddDays(1)) {
        // ASSERT stops at the first bad day instead of reporting up to 1,461 of them. The range
        // includes 29 February 2028.
        ASSERT_EQ(DateTime(day.Year(), day.Month(), day.Day()), day);
    }
}

TEST_F(DateTimeTest, LeapYearsAndMonthLengths) {
    // A century is a leap year only when 400 divides it: 2000 qualifies, 1900 does not.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2027));
    EXPECT_EQ(DateTime::DaysInMonth(2028, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2027, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2027, 4), 30);
    EXPECT_THROW(DateTime::DaysInMonth(2027, 13), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2027, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2027, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2027, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    // The int64_t argument selects the constructor that takes ticks; a negative count would lie
    // before year one.
    EXPECT_THROW(DateTime(int64_t{-1}), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, AddDaysCrossesMonthAndYearEnds) {
    EXPECT_EQ(DateTime(2027, 1, 31).AddDays(1), DateTime(2027, 2, 1));
    EXPECT_EQ(DateTime(2026, 12, 31, 22, 0, 0).AddDays(1), DateTime(2027, 1, 1, 22, 0, 0));
    EXPECT_EQ(DateTime(2028, 2, 28).AddDays(1), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2027, 2, 28).AddDays(1), DateTime(2027, 3, 1));
    // 2100 is not a leap year, so 28 February is followed by 1 March, unlike 2000 on the next
    // line.
    EXPECT_EQ(DateTime(2100, 2, 28).AddDays(1), DateTime(2100, 3, 1));
    EXPECT_EQ(DateTime(2000, 2, 28).AddDays(1), DateTime(2000, 2, 29));
    EXPECT_EQ(DateTime(2027, 3, 1).AddDays(-1), DateTime(2027, 2, 28));
    EXPECT_EQ(DateTime(2027, 1, 1).AddDays(365), DateTime(2028, 1, 1));
    // The same 365 days that span all of 2027 stop one day short in 2028, which has 366.
    EXPECT_EQ(DateTime(2028, 1, 1).AddDays(365), DateTime(2028, 12, 31));
    EXPECT_EQ(DateTime(2027, 1, 1).AddDays(0.5), DateTime(2027, 1, 1, 12, 0, 0));
    EXPECT_EQ(DateTime(2027, 1, 1).AddHours(25), DateTime(2027, 1, 2, 1, 0, 0));
    EXPECT_EQ(DateTime(2027, 1, 1).AddMinutes(-90), DateTime(2026, 12, 31, 22, 30, 0));
    EXPECT_EQ(DateTime(2027, 1, 1).AddSeconds(3661), DateTime(2027, 1, 1, 1, 1, 1));
    // Fractions of a millisecond survive: 1.5 ms is 15,000 ticks.
    EXPECT_EQ(DateTime(2027, 1, 1).AddMilliseconds(1.5).Ticks() - DateTime(2027, 1, 1).Ticks(), 15000);
    // Month and year steps keep the day where they can and otherwise fall back to the last day of
    // the target month, so 31 January becomes 28 February.
    EXPECT_EQ(DateTime(2027, 1, 31).AddMonths(1), DateTime(2027, 2, 28));
    EXPECT_EQ(DateTime(2028, 2, 29).AddYears(1), DateTime(2029, 2, 28));
    EXPECT_EQ(DateTime(2027, 1, 1) + TimeSpan(1, 0, 0), DateTime(2027, 1, 1, 1, 0, 0));
    EXPECT_EQ(DateTime(2027, 1, 1) - TimeSpan(1, 0, 0), DateTime(2026, 12, 31, 23, 0, 0));
    EXPECT_THROW(DateTime::MaxValue().AddDays(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), ArgumentOutOfRangeException);
    // Converting a double this large to an integer is undefined in C++, so the range has to be
    // tested while the value is still floating point.
    EXPECT_THROW(DateTime::MinValue().AddDays(1e300), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, DifferenceIsATimeSpan) {
    TimeSpan span = DateTime(2027, 1, 2, 3, 4, 5) - DateTime(2027, 1, 1);
    // 86,400 + 3 * 3,600 + 4 * 60 + 5 = 97,445 seconds.
    EXPECT_EQ(span.Ticks(), 97445 * TimeSpan::TicksPerSecond);
    EXPECT_EQ(span.TotalSeconds(), 97445.0);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 97445.0 / 86400);
    EXPECT_EQ(span.TotalMilliseconds(), 97445000.0);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 4);
    EXPECT_EQ(span.Seconds(), 5);
    TimeSpan back = DateTime(2027, 1, 1) - DateTime(2027, 1, 2, 3, 4, 5);
    // In a negative span each part carries the sign and is cut toward zero: -1 day and -3 hours,
    // not -2 days and a positive rest.
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -3);
    EXPECT_EQ(back.TotalSeconds(), -97445.0);
    EXPECT_LT(DateTime(2027, 1, 1), DateTime(2027, 1, 2));
    EXPECT_GE(DateTime(2027, 1, 1), DateTime(2027, 1, 1));
    EXPECT_NE(DateTime(2027, 1, 1), DateTime(2027, 1, 1, 0, 0, 1));
}

TEST_F(DateTimeTest, TimeSpanTextAndConstruction) {
    // Three arguments are hours, minutes and seconds; a fourth puts days in front. The day part,
    // followed by a dot, is written only when it is not zero.
    EXPECT_EQ(TimeSpan(1, 2, 3).ToString(), "01:02:03");
    EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(), "1.02:03:04");
    EXPECT_EQ(TimeSpan(0, 0, -1).ToString(), "-00:00:01");
    EXPECT_EQ(TimeSpan(-1, -2, -3, -4).ToString(), "-1.02:03:04");
    // A fraction is written with all seven digits, and only when there is one: 15,000 ticks give
    // ".0015000".
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).ToString(), "00:00:00.0015000");
    EXPECT_EQ(TimeSpan::FromSeconds(0.5).Ticks(), 5000000);
    EXPECT_EQ(TimeSpan::FromDays(1.5), TimeSpan(1, 12, 0, 0));
    EXPECT_EQ(TimeSpan::FromHours(-0.5), TimeSpan(0, -30, 0));
    EXPECT_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan(-1, -2, -3).Minutes(), -2);
    EXPECT_EQ(TimeSpan(0, 0, -90).Duration(), TimeSpan(0, 1, 30));
    // The smallest 64-bit count has no positive counterpart, so formatting cannot simply negate it
    // and print the result.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
    // Hours above 23 carry into days: 25 hours are 1 day and 1 hour.
    EXPECT_EQ(Format("{0}", TimeSpan(25, 0, 0)), "1.01:00:00");
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
    EXPECT_THROW(TimeSpan::FromDays(1e20), OverflowException);
    // A single argument is a tick count, so this goes past the maximum by the smallest possible
    // step.
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowException);
    EXPECT_THROW(TimeSpan(0).ToString("hh"), FormatException);
}

TEST_F(DateTimeTest, DefaultTextFollowsTheCurrentCulture) {
    DateTime d(2027, 1, 5, 3, 4, 5);
    EXPECT_EQ(d.ToString(), "01/05/2027 03:04:05");
    EXPECT_EQ(Format("Notification scheduled: {0} at {1}", "daily", d),
              "Notification scheduled: daily at 01/05/2027 03:04:05");
    // An empty format means the default one, and a culture passed in takes precedence over the
    // current one.
    EXPECT_EQ(d.ToString({}, &Culture::German()), "05.01.2027 03:04:05");
    Culture::SetCurrent(Culture::German());
    EXPECT_EQ(d.ToString(), "05.01.2027 03:04:05");
    EXPECT_EQ(ToText(d), "05.01.2027 03:04:05");
}

TEST_F(DateTimeTest, FormatsOfTheSubset) {
    // The extra ticks are 0.1234567 s, so "o" shows seven decimals and "fff" shows 123.
    DateTime d = DateTime(2027, 1, 5, 3, 4, 5).AddTicks(1234567);
    const Culture* inv = &Culture::Invariant();
    EXPECT_EQ(d.ToString("d", inv), "01/05/2027");
    EXPECT_EQ(d.ToString("g", inv), "01/05/2027 03:04");
    EXPECT_EQ(d.ToString("T", inv), "03:04:05");
    EXPECT_EQ(d.ToString("s", inv), "2027-01-05T03:04:05");
    EXPECT_EQ(d.ToString("o", inv), "2027-01-05T03:04:05.1234567");
    EXPECT_EQ(d.ToString("yyyy-MM-dd HH:mm:ss.fff", inv), "2027-01-05 03:04:05.123");
    EXPECT_EQ(d.ToString("d/M/yy H:m:s", inv), "5/1/27 3:4:5");
    // A lone "d" is the standard short date; the percent sign turns it into a custom pattern for
    // the day number.
    EXPECT_EQ(d.ToString("%d", inv), "5");
    // A slash in a pattern stands for the culture's date separator, which is a dot in German.
    EXPECT_EQ(d.ToString("dd/MM", &Culture::German()), "05.01");
    // Quoted text and characters after a backslash are copied as they are, so "a" and "t" are not
    // read as pattern letters.
    EXPECT_EQ(d.ToString("'Day' dd \\a\\t HH", inv), "Day 05 at 03");
    EXPECT_EQ(Format("{0:yyyy-MM-dd}", d), "2027-01-05");
    // Month names, the 12-hour clock and unknown letters lie outside the supported subset and
    // throw instead of printing something else.
    EXPECT_THROW(d.ToString("MMM", inv), FormatException);
    EXPECT_THROW(d.ToString("hh:mm tt", inv), FormatException);
    EXPECT_THROW(d.ToString("Q", inv), FormatException);
}

struct RoundTripCase {
    DateTime value;
    const Culture* culture;
};
class DateTimeRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};
TEST_P(DateTimeRoundTrip, TryParseReadsBackWhatToStringWrote) {
    const auto& c = GetParam();
    // Set globally instead of passed along, so that ToString and TryParse both have to pick it up
    // by themselves.
    Culture::SetCurrent(*c.culture);
    std::string text = c.value.ToString();
    // A date that none of the cases uses, so a result that was never written cannot pass for a
    // correct one.
    DateTime back(2000, 1, 1);
    ASSERT_TRUE(DateTime::TryParse(text, back)) << text;
    EXPECT_EQ(back, c.value) << text;
    Culture::ResetCurrent();
}
// The values have whole seconds because the default text stops there; a fraction would be lost on
// the way back.
INSTANTIATE_TEST_SUITE_P(LastClaimDate, DateTimeRoundTrip,
                         ::testing::Values(RoundTripCase{DateTime(2027, 1, 5, 3, 4, 5), &Culture::Invariant()},
                                           RoundTripCase{DateTime(2027, 12, 31, 23, 59, 59), &Culture::Invariant()},
                                           RoundTripCase{DateTime(2028, 2, 29, 0, 0, 0), &Culture::Invariant()},
                                           RoundTripCase{DateTime::MinValue(), &Culture::Invariant()},
                                           RoundTripCase{DateTime(9999, 12, 31, 23, 59, 59), &Culture::Invariant()},
                                           RoundTripCase{DateTime(2027, 1, 5, 3, 4, 5), &Culture::German()},
                                           RoundTripCase{DateTime(1999, 11, 30, 12, 0, 1), &Culture::German()}));

TEST_F(DateTimeTest, TryParseAcceptsTheCultureFormsAndIsoAndRejectsTheRest) {
    DateTime d;
    // Surrounding spaces and single-digit fields are accepted here; TryParseExact below is
    // stricter.
    ASSERT_TRUE(DateTime::TryParse(" 1/5/2027 3:04:05 ", d));
    EXPECT_EQ(d, DateTime(2027, 1, 5, 3, 4, 5));
    ASSERT_TRUE(DateTime::TryParse("01/05/2027 03:04", d));
    EXPECT_EQ(d, DateTime(2027, 1, 5, 3, 4, 0));
    ASSERT_TRUE(DateTime::TryParse("01/05/2027", d));
    EXPECT_EQ(d, DateTime(2027, 1, 5));
    ASSERT_TRUE(DateTime::TryParse("2027-01-05T03:04:05", d));
    EXPECT_EQ(d, DateTime(2027, 1, 5, 3, 4, 5));
    ASSERT_TRUE(DateTime::TryParse("2027-01-05T03:04:05.1234567", d));
    EXPECT_EQ(d.Ticks() % TimeSpan::TicksPerSecond, 1234567);
    ASSERT_TRUE(DateTime::TryParse("2027-01-05", d));
    EXPECT_EQ(d, DateTime(2027, 1, 5));
    ASSERT_TRUE(DateTime::TryParse("05.01.2027 03:04:05", d, &Culture::German()));
    EXPECT_EQ(d, DateTime(2027, 1, 5, 3, 4, 5));

    // Among these are a month 13, a 30 February, an hour 24, trailing text, a German date under
    // the invariant culture and a five-digit year.
    for (const char* bad : {"", "garbage", "13/01/2027 00:00:00", "02/30/2027 00:00:00", "01/05/2027 24:00:00",
                            "01/05/2027 03:04:05 x", "05.01.2027 03:04:05", "01/05/10000 00:00:00"}) {
        // Set to another date in each round, so that finding MinValue afterwards proves the failed
        // call wrote it.
        d = DateTime(2027, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(bad, d)) << bad;
        EXPECT_EQ(d, DateTime::MinValue()) << bad; // failure gives the earliest date
    }
    EXPECT_EQ(DateTime::Parse("2027-01-05"), DateTime(2027, 1, 5));
    EXPECT_THROW(DateTime::Parse("x"), FormatException);
}

TEST_F(DateTimeTest, TryParseExactNeedsTheExactShape) {
    DateTime d;
    EXPECT_TRUE(DateTime::TryParseExact("2027-01-05", "yyyy-MM-dd", d));
    EXPECT_EQ(d, DateTime(2027, 1, 5));
    // "MM" demands two digits, while "M" in the next case takes one.
    EXPECT_FALSE(DateTime::TryParseExact("2027-1-05", "yyyy-MM-dd", d));
    EXPECT_TRUE(DateTime::TryParseExact("2027-1-5", "yyyy-M-d", d));
    EXPECT_FALSE(DateTime::TryParseExact("2027-01-05 ", "yyyy-MM-dd", d));
    // The slash matches the German dot, and the two-digit year 27 is read as 2027.
    EXPECT_TRUE(DateTime::TryParseExact("05.01.27", "dd/MM/yy", d, &Culture::German()));
    EXPECT_EQ(d, DateTime(2027, 1, 5));
    // An unknown pattern makes this return false, whereas ToString throws for the same letter.
    EXPECT_FALSE(DateTime::TryParseExact("x", "Q", d));
}

TEST_F(DateTimeTest, NowComesFromTheInjectableClock) {
    // The first argument is local time and the second its offset from UTC, so UTC reads 07:00.
    Clock::SetNowOverride(DateTime(2027, 1, 1, 8, 0, 0), TimeSpan(1, 0, 0));
    EXPECT_TRUE(Clock::IsOverridden());
    EXPECT_EQ(DateTime::Now(), DateTime(2027, 1, 1, 8, 0, 0));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2027, 1, 1, 7, 0, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2027, 1, 1));
    Clock::Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(DateTime::Now(), DateTime(2027, 1, 2, 8, 0, 0));
    // The daily reward's test: today is after the date of the last claim.
    DateTime lastClaim = DateTime(2027, 1, 1, 23, 59, 0);
    // Less than nine hours have passed since the claim, but comparing dates rather than elapsed
    // time makes it a new day.
    EXPECT_GT(DateTime::Now().Date(), lastClaim.Date());

    int64_t calls = 0;
    // The source supplies UTC and moves on one second with each call. The expected values
    // therefore also show that each read asks it exactly once: the second gets 00:00:01 and adds
    // two hours.
    Clock::SetSource([&calls] { return DateTime(2027, 6, 1).AddSeconds(static_cast<double>(calls++)); },
                     TimeSpan(2, 0, 0));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2027, 6, 1));
    EXPECT_EQ(DateTime::Now(), DateTime(2027, 6, 1, 2, 0, 1));

    Clock::ClearOverride();
    EXPECT_FALSE(Clock::IsOverridden());
    // Only an overridden clock can be moved; the system clock refuses.
    EXPECT_THROW(Clock::Advance(TimeSpan(1)), InvalidOperationException);
    // The system clock: now, and local time within a day's offset of UTC.
    TimeSpan sinceSystem = DateTime::UtcNow() - Clock::SystemUtcNow();
    // Two separate readings differ slightly, so ten seconds of slack are allowed.
    EXPECT_LE(std::llabs(sinceSystem.Ticks()), 10 * TimeSpan::TicksPerSecond);
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);
    TimeSpan offset = DateTime::Now() - DateTime::UtcNow();
    // Real offsets reach 14 hours, and the extra hour covers the gap between the two readings.
    EXPECT_LE(std::llabs(offset.Ticks()), 15 * TimeSpan::TicksPerHour);
}

} // namespace
