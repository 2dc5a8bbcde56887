/*
 * Checks conversions between seconds, ticks, hours and days, readings of the overridable engine
 * clock, and the text forms of a time span. A tick is 100 ns, so one second is 10,000,000 ticks.
 * Two parameterised suites run over tables of cases, and the plain tests compute their expected
 * values beside the call. Tests that need a known time install a Clock override first, and the
 * shared fixture removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"
#include "framework/pattern/GameUtils.h"
#include "framework/utils/TimeUtils.h"
#include "tests/support/Fixture.h"

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;
using Sorvane::Utils::TimeUtils;

namespace {

class TimeUtilsTest : public testsupport::EngineTest {
protected:
    ~TimeUtilsTest() override { Clock::ClearOverride(); }
};

struct TicksCase {
    double seconds;
    int64_t secondsToTicks;
    int64_t secondToTick;
};

class SecondsToTicksTest : public TimeUtilsTest, public ::testing::WithParamInterface<TicksCase> {};

// The two conversions truncate at different points: SecondsToTicks drops only what is below one
// tick, SecondToTick drops the whole fraction of a second. So 1.9 s gives 19,000,000 against
// 10,000,000, and 0.00000015 s, which is 1.5 ticks, gives 1 against 0.
TEST_P(SecondsToTicksTest, KeepsFractionsOfASecondUnlikeSecondToTick) {
    const auto& c = GetParam();
    EXPECT_EQ(TimeUtils::SecondsToTicks(c.seconds), c.secondsToTicks);
    EXPECT_EQ(Root::Scripts::Pattern::GameUtils::SecondToTick(c.seconds), c.secondToTick);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// For infinities SecondsToTicks saturates at the int64 limits, while SecondToTick gives 0. NaN
// gives 0 in both.
INSTANTIATE_TEST_SUITE_P(
    Values, SecondsToTicksTest,
    ::testing::Values(TicksCase{1.9, 19'000'000, 10'000'000}, TicksCase{-1.9, -19'000'000, -10'000'000},
                      TicksCase{0.00000015, 1, 0}, TicksCase{2.5, 25'000'000, 20'000'000},
                      TicksCase{kInf, std::numeric_limits<int64_t>::max(), 0},
                      TicksCase{-kInf, std::numeric_limits<int64_t>::min(), 0},
                      TicksCase{std::numeric_limits<double>::quiet_NaN(), 0, 0}));

TEST_F(TimeUtilsTest, TicksAndSecondsConvertBothWays) {
    EXPECT_DOUBLE_EQ(TimeUtils::TicksToSeconds(25'000'000), 2.5);
    EXPECT_DOUBLE_EQ(TimeUtils::TicksToSeconds(TimeUtils::SecondsToTicks(1234.5678)), 1234.5678);
    EXPECT_DOUBLE_EQ(TimeUtils::TimespanSeconds(50'000'000, 20'000'000), 3);
    EXPECT_DOUBLE_EQ(TimeUtils::TimespanHours(TimeSpan::TicksPerHour * 3, TimeSpan::TicksPerHour / 2), 2.5);
    EXPECT_EQ(TimeUtils::SecondsToDays(86399.9), 0);
    EXPECT_EQ(TimeUtils::SecondsToDays(86400 * 3 + 1), 3);
    // Truncation is toward zero, so minus one and a half days is -1 and not -2.
    EXPECT_EQ(TimeUtils::SecondsToDays(-86400 * 1.5), -1);
    EXPECT_DOUBLE_EQ(TimeUtils::DaysToSeconds(3), 259200);
}

TEST_F(TimeUtilsTest, LocalAndUtcReadingsFollowTheEngineClock) {
    const DateTime local(2024, 5, 10, 14, 30, 0);
    // The second argument is the offset of local time from UTC, so UTC here is 12:30.
    Clock::SetNowOverride(local, TimeSpan(2, 0, 0));
    EXPECT_EQ(TimeUtils::Now(), local);
    EXPECT_EQ(TimeUtils::CurrentTicks(), local.Ticks());
    EXPECT_EQ(TimeUtils::CurrentTicksUtc(), local.Ticks() - TimeSpan::TicksPerHour * 2);
    EXPECT_EQ(TimeUtils::CurrentDays(), static_cast<int32_t>(local.Ticks() / TimeSpan::TicksPerDay));
    EXPECT_DOUBLE_EQ(TimeUtils::CurrentSeconds() - TimeUtils::CurrentSecondsUtc(), 7200);
}

TEST_F(TimeUtilsTest, TicksToDateTimeReadsTheTicksAsUtcAndGivesLocalTimeButSecondsToDateTimeDoesNotConvert) {
    // With UTC five and a half hours ahead, 12 hours after the epoch reads as 06:30 local. The
    // seconds form ignores the offset and stays at 12:00.
    Clock::SetNowOverride(DateTime(2024, 5, 10, 14, 30, 0), TimeSpan(-5, -30, 0));
    EXPECT_EQ(TimeUtils::TicksToDateTime(TimeSpan::TicksPerHour * 12).ToString("o"), "1970-01-01T06:30:00.0000000");
    EXPECT_EQ(TimeUtils::SecondsToDateTime(43200.5).ToString("o"), "1970-01-01T12:00:00.5000000");
    EXPECT_EQ(TimeUtils::Epoch, DateTime(1970, 1, 1));
    EXPECT_EQ(TimeUtils::EpochUtc, DateTime(1970, 1, 1));
}

struct SpanCase {
    double seconds;
    const char* full;
    const char* noSeconds;
};

class FormatTimeSpanTest : public TimeUtilsTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(FormatTimeSpanTest, UsesTheLargestUnitPresent) {
    EXPECT_EQ(TimeUtils::FormatTimeSpan(GetParam().seconds), GetParam().full);
    EXPECT_EQ(TimeUtils::FormatTimeSpanExcludeSecond(GetParam().seconds), GetParam().noSeconds);
}

// Fractions of a second are cut, so 59.9 still shows 59. Days appear only in the full form and
// without padding: 90061 s is "1:01:01:01" but "01h:01min".
INSTANTIATE_TEST_SUITE_P(Spans, FormatTimeSpanTest,
                         ::testing::Values(SpanCase{0, "00:00", "00min"}, SpanCase{59, "00:59", "00min"},
                                           SpanCase{59.9, "00:59", "00min"}, SpanCase{61, "01:01", "01min"},
                                           SpanCase{3600, "01:00:00", "01h:00min"},
                                           SpanCase{3661, "01:01:01", "01h:01min"},
                                           SpanCase{86399, "23:59:59", "23h:59min"},
                                           SpanCase{86400, "1:00:00:00", "00min"},
                                           SpanCase{90061, "1:01:01:01", "01h:01min"},
                                           SpanCase{12 * 86400 + 600, "12:00:10:00", "10min"}));

} // namespace
