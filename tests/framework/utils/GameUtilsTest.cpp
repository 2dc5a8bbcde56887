/*
 * Checks the money formatting, calendar arithmetic and child clearing of GameUtils and Extensions.
 * Tables of cases pin down the results at the edges: rounding ties, changes of magnitude, times
 * before the epoch, and values that are not finite or do not fit the result type. The code under
 * test reads shared state, namely the current culture and the static TimeNow and IsPlaying. The
 * fixture's destructor therefore resets the culture, and a pair of tests checks that the statics
 * start afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/Culture.h"
#include "engine/base/DateTime.h"
#include "engine/core/GameObject.h"
#include "framework/pattern/Extensions.h"
#include "framework/pattern/GameUtils.h"
#include "tests/support/Fixture.h"

using engine::DateTime;
using Root::Scripts::Pattern::Extensions;
using Root::Scripts::Pattern::GameUtils;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class GameUtilsTest : public testsupport::EngineTest {
protected:
    // Tests here replace the current culture, and a leftover German one would change the decimal
    // separator expected by later tests.
    ~GameUtilsTest() override { engine::Culture::ResetCurrent(); }
};

// --- Money -----------------------------------------------------------------------------------------------

struct MoneyCase {
    // The value and dot, the largest number of decimals, go to both formatters; k and k2 are their
    // respective results. They differ between 1000 and 9999, where only FormatMoneyK abbreviates.
    double value;
    int dot;
    const char* k;
    const char* k2;
};

class MoneyFormatTest : public GameUtilsTest, public ::testing::WithParamInterface<MoneyCase> {};

// The unit comes from the unrounded value: 999999 is in the thousands, 999.999 rounds to 1000, and
// the text is "1000K" and not "1M". Ties go to the even digit, so 2500 without decimals gives "2K"
// but 3500 gives "4K".
TEST_P(MoneyFormatTest, ChoosesTheMagnitudeBeforeRoundingHalfToEven) {
    const auto& c = GetParam();
    EXPECT_EQ(GameUtils::FormatMoneyK(c.value, c.dot), c.k);
    EXPECT_EQ(GameUtils::FormatMoneyK2(c.value, c.dot), c.k2);
}

// Trailing zeros are dropped, so 9999 with one decimal is "10K" and not "10.0K". A negative amount
// is not abbreviated, whatever its size.
INSTANTIATE_TEST_SUITE_P(Values, MoneyFormatTest,
                         ::testing::Values(MoneyCase{0, 1, "0", "0"}, MoneyCase{999, 1, "999", "999"},
                                           MoneyCase{12.25, 1, "12.2", "12.2"}, MoneyCase{1000, 1, "1K", "1000"},
                                           MoneyCase{1500, 1, "1.5K", "1500"}, MoneyCase{2500, 0, "2K", "2500"},
                                           MoneyCase{3500, 0, "4K", "3500"}, MoneyCase{9999, 1, "10K", "9999"},
                                           MoneyCase{10000, 0, "10K", "10K"}, MoneyCase{12345, 1, "12.3K", "12.3K"},
                                           MoneyCase{999999, 1, "1000K", "1000K"}, MoneyCase{1e6, 0, "1M", "1M"},
                                           MoneyCase{1234567, 2, "1.23M", "1.23M"},
                                           MoneyCase{999999999, 0, "1000M", "1000M"}, MoneyCase{2.5e9, 0, "2B", "2B"},
                                           MoneyCase{-5000, 0, "-5000", "-5000"}));

TEST_F(GameUtilsTest, FormatMoneyKWritesTheNumberInTheCurrentCulture) {
    engine::Culture::SetCurrent(engine::Culture::German());
    EXPECT_EQ(GameUtils::FormatMoneyK(1500, 1), "1,5K");
}

struct GermanCase {
    std::string text;
    std::string expected;
};

TEST_F(GameUtilsTest, FormatMoneyGroupsThousandsTheGermanWayWithoutDecimals) {
    // Whatever the current culture is.
    engine::Culture::SetCurrent(engine::Culture::Invariant());
    // The strings are produced while this array is initialised, so the culture has to be set
    // before it. 1234567.89 shows that the decimals are rounded away, not cut off.
    const GermanCase cases[] = {
        {Extensions::FormatMoney(int32_t{1234567}), "1.234.567"},
        {Extensions::FormatMoney(1234567.0), "1.234.567"},
        {Extensions::FormatMoney(1234567.89), "1.234.568"},
        {Extensions::FormatMoney(int32_t{999}), "999"},
        {Extensions::FormatMoney(int32_t{-1234}), "-1.234"},
        {Extensions::FormatMoney(int32_t{0}), "0"},
        {Extensions::FormatMoney(std::numeric_limits<int32_t>::max()), "2.147.483.647"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
}

// --- Days and ticks --------------------------------------------------------------------------------------

struct WeekdayCase {
    double timeNow;
    int expected;
};

class WeekdayTest : public GameUtilsTest, public ::testing::WithParamInterface<WeekdayCase> {};

TEST_P(WeekdayTest, NumbersMondayOneToSundaySeven) {
    GameUtils::TimeNow = GetParam().timeNow;
    EXPECT_EQ(GameUtils::CurrentDayOfWeek(), GetParam().expected);
}

// Day 0 is a Thursday, number 4. The second -1 belongs to the day before, so the day count has to
// round down; truncating toward zero would give Thursday again.
INSTANTIATE_TEST_SUITE_P(Days, WeekdayTest,
                         ::testing::Values(WeekdayCase{0, 4},                  // 1970-01-01, a Thursday
                                           WeekdayCase{2 * 86400 + 86399, 6},  // Saturday, last second
                                           WeekdayCase{3 * 86400, 7},          // Sunday
                                           WeekdayCase{4 * 86400, 1},          // Monday
                                           WeekdayCase{-1, 3},                 // Wednesday before the epoch
                                           WeekdayCase{1715558400, 1}));       // 2024-05-13, a Monday

TEST_F(GameUtilsTest, TimeNowStartsAtZeroInEveryTest) {
    EXPECT_EQ(GameUtils::TimeNow, 0);
    EXPECT_FALSE(GameUtils::IsPlaying);
    EXPECT_EQ(GameUtils::TimePerDay, 86400);
    // Left changed on purpose: the next test looks for these values. It proves the reset only when
    // it runs after this one, which is GoogleTest's default order.
    GameUtils::TimeNow = 12345;
    GameUtils::IsPlaying = true;
}

TEST_F(GameUtilsTest, TimeNowWasResetAfterTheTestThatSetIt) {
    EXPECT_EQ(GameUtils::TimeNow, 0);
    EXPECT_FALSE(GameUtils::IsPlaying);
}

struct TickCase {
    double seconds;
    int64_t ticks;
};

class SecondToTickTest : public GameUtilsTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(SecondToTickTest, DropsTheFractionBeforeMultiplying) {
    EXPECT_EQ(GameUtils::SecondToTick(GetParam().seconds), GetParam().ticks);
}

// At 10,000,000 ticks a second, 922337203685 seconds is the last whole second that fits in
// int64_t. One more would overflow and gives 0, as do infinities and NaN.
INSTANTIATE_TEST_SUITE_P(Values, SecondToTickTest,
                         ::testing::Values(TickCase{1.9, 10'000'000}, TickCase{-1.9, -10'000'000}, TickCase{0.9999, 0},
                                           TickCase{86400, 864'000'000'000},
                                           TickCase{922337203685.0, 9'223'372'036'850'000'000},
                                           TickCase{922337203686.0, 0}, TickCase{kInf, 0}, TickCase{-kInf, 0},
                                           TickCase{kNaN, 0}));

TEST_F(GameUtilsTest, DayOfTimeTruncatesTowardZero) {
    // Unlike the weekday, -1 counts as day 0 here and -86401 as day -1. NaN gives 0, while a count
    // too large for the result is clamped to the int32_t maximum.
    const std::pair<double, int> cases[] = {{86399, 0}, {86400, 1}, {86400 * 2.5, 2}, {-1, 0}, {-86400, -1},
                                            {-86401, -1}, {kNaN, 0}, {1e300, std::numeric_limits<int32_t>::max()}};
    for (auto [time, days] : cases) {
        EXPECT_EQ(GameUtils::DayOfTime(time), days) << time;
        EXPECT_EQ(GameUtils::DayUtc(time), days) << time;
    }
}

TEST_F(GameUtilsTest, ConversionsBetweenUnixSecondsAndDatesAgree) {
    // The quarter second is exact both in binary and in ticks, so the round trip loses nothing.
    // 15:30 is 55800 seconds into the day, and 1715355000 - 55800 = 1715299200 is the midnight
    // expected below.
    const DateTime d = GameUtils::ConvertUnixTimeToDateTimeUtc(1715355000.25);
    EXPECT_EQ(d.ToString("o"), "2024-05-10T15:30:00.2500000");
    EXPECT_DOUBLE_EQ(GameUtils::ConvertDateTimeToSeconds(d), 1715355000.25);
    EXPECT_DOUBLE_EQ(GameUtils::StartTimeOfDayUtc(d), 1715299200);
    EXPECT_DOUBLE_EQ(GameUtils::StartTimeOfDayUtc(1715355000.25), 1715299200);
    EXPECT_DOUBLE_EQ(GameUtils::StartTimeOfDayUtc(1715299200.0), 1715299200);
    // The start of a day rounds down, so a second before the epoch belongs to the day that began
    // at -86400.
    EXPECT_DOUBLE_EQ(GameUtils::StartTimeOfDayUtc(-1.0), -86400);
}

// --- Clear -----------------------------------------------------------------------------------------------

TEST_F(GameUtilsTest, ClearDestroysEveryDirectChildAtTheEndOfTheFrame) {
    auto& parent = engine::GameObject::Create("Parent");
    auto& a = engine::GameObject::Create("A", parent.GetTransform());
    auto& b = engine::GameObject::Create("B", parent.GetTransform());
    // Not a direct child: it goes because its parent B does.
    auto& grandchild = engine::GameObject::Create("B1", b.GetTransform());
    auto& hidden = engine::GameObject::Create("Hidden", parent.GetTransform());
    // An inactive child must be cleared like the others.
    hidden.SetActive(false);
    // These handles can still be asked whether their object lives after it has been destroyed,
    // when the plain references for the children must no longer be used.
    engine::Ref<engine::GameObject> refs[] = {a, b, grandchild, hidden};

    Extensions::Clear(parent.GetTransform());
    for (auto& r : refs) {
        EXPECT_TRUE(r.IsAlive()) << "destroyed before the end of the frame";
    }
    // Destruction is deferred, so a frame has to run before the children are gone and the child
    // count drops to 0.
    Frames(1);
    for (auto& r : refs) {
        EXPECT_FALSE(r.IsAlive());
    }
    EXPECT_TRUE(parent.IsAlive());
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
}

} // namespace
