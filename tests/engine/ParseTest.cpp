/*
 * Pins the text parsers to the behaviour of their C# counterparts, mostly through tables of text,
 * expected success and expected value. The Try functions return false on bad text and still write
 * a default to the output, while the Parse functions throw. Each table is run by a parameterised
 * test that presets the output to a value a failed parse must overwrite. Doubles are also written
 * out and read back, and the last numeric test covers the fallback to 0 used for configuration
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Culture.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Parse.h"

using namespace engine;

namespace {

// Serves both integer widths, so the expected value is held in 64 bits.
struct IntParseCase {
    std::string text;
    bool ok;
    int64_t value;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the case in its output,
// so it has to stay in the namespace of the type.
void PrintTo(const IntParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class Int32Parse : public ::testing::TestWithParam<IntParseCase> {};
TEST_P(Int32Parse, FollowsIntTryParse) {
    const auto& c = GetParam();
    // Starting from 99 exposes a failed parse that leaves the output untouched.
    int32_t value = 99;
    EXPECT_EQ(TryParseInt32(c.text, value), c.ok);
    EXPECT_EQ(value, c.ok ? c.value : 0); // a failed TryParse leaves 0, as in C#
}
// White space is accepted around the number but not inside it or after the sign. Group separators,
// decimals, exponents and hex are refused. One past either limit fails instead of wrapping:
// 2147483648 must not come back as -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Table, Int32Parse,
    ::testing::Values(IntParseCase{"12", true, 12}, IntParseCase{" 12 ", true, 12}, IntParseCase{"\t42\n", true, 42},
                      IntParseCase{"+7", true, 7}, IntParseCase{"-1", true, -1}, IntParseCase{"00012", true, 12},
                      IntParseCase{"-0", true, 0}, IntParseCase{"2147483647", true, 2147483647},
                      IntParseCase{"-2147483648", true, INT32_MIN}, IntParseCase{"2147483648", false, 0},
                      IntParseCase{"-2147483649", false, 0}, IntParseCase{"99999999999999999999", false, 0},
                      IntParseCase{"", false, 0}, IntParseCase{"   ", false, 0}, IntParseCase{"1.5", false, 0},
                      IntParseCase{"1,000", false, 0}, IntParseCase{"12a", false, 0}, IntParseCase{"1 2", false, 0},
                      IntParseCase{"0x10", false, 0}, IntParseCase{"+-1", false, 0}, IntParseCase{"- 1", false, 0},
                      IntParseCase{"+", false, 0}, IntParseCase{"InterSplash", false, 0},
                      IntParseCase{"1e3", false, 0}));

class Int64Parse : public ::testing::TestWithParam<IntParseCase> {};
TEST_P(Int64Parse, FollowsLongTryParse) {
    const auto& c = GetParam();
    int64_t value = 99;
    EXPECT_EQ(TryParseInt64(c.text, value), c.ok);
    EXPECT_EQ(value, c.ok ? c.value : 0);
}
// The limits are tested on both sides, so a parser that goes through double would fail:
// 9223372036854775807 has no exact double.
INSTANTIATE_TEST_SUITE_P(Table, Int64Parse,
                         ::testing::Values(IntParseCase{"12", true, 12}, IntParseCase{"-12", true, -12},
                                           IntParseCase{"9223372036854775807", true, INT64_MAX},
                                           IntParseCase{"-9223372036854775808", true, INT64_MIN},
                                           IntParseCase{"9223372036854775808", false, 0}, IntParseCase{"1.5", false, 0},
                                           IntParseCase{"true", false, 0}, IntParseCase{"", false, 0}));

TEST(ParseTest, ParseThrowsFormatOrOverflow) {
    EXPECT_EQ(ParseInt32(" 250 "), 250);
    EXPECT_THROW(ParseInt32("abc"), FormatException);
    EXPECT_THROW(ParseInt32(""), FormatException);
    EXPECT_THROW(ParseInt32("99999999999"), OverflowException);
    // Bad format wins over overflow, so the whole text has to be looked at before a number that is
    // too large is reported as such.
    EXPECT_THROW(ParseInt32("99999999999x"), FormatException);
    EXPECT_EQ(ParseInt64("-5"), -5);
    EXPECT_THROW(ParseInt64("99999999999999999999"), OverflowException);
}

struct DoubleParseCase {
    std::string text;
    bool ok;
    double value;
    // Rows that leave this out use the invariant culture. The pointer is stored in the table until
    // the tests run, so the culture it refers to has to live that long.
    const Culture* culture = &Culture::Invariant();
};
void PrintTo(const DoubleParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class DoubleParse : public ::testing::TestWithParam<DoubleParseCase> {};
TEST_P(DoubleParse, FollowsDoubleTryParseFloatAndThousands) {
    const auto& c = GetParam();
    double value = 99;
    ASSERT_EQ(TryParseDouble(c.text, value, *c.culture), c.ok);
    // NaN does not equal itself, so it needs its own check. The sign is not looked at here, which
    // lets "-NaN" pass with either sign.
    if (std::isnan(c.value)) {
        EXPECT_TRUE(std::isnan(value));
    } else {
        // The comparison is exact: the parser has to return the nearest double, not one close to
        // it.
        EXPECT_EQ(value, c.ok ? c.value : 0.0);
        // Since -0.0 == 0.0 is true, only the sign bit tells them apart. It also requires a failed
        // parse to leave a positive zero.
        EXPECT_EQ(std::signbit(value), std::signbit(c.ok ? c.value : 0.0));
    }
}
constexpr double kInf = std::numeric_limits<double>::infinity();
// Group separators are skipped wherever they stand between digits, so "1,2,3" is 123, but a
// leading one as in ",5" fails. A point may lack digits on one side, not on both. In
// "1e99999999999" the exponent itself exceeds 32 bits and must still give infinity. German swaps
// the two separators, so "1.234,5" is 1234.5.
INSTANTIATE_TEST_SUITE_P(
    Table, DoubleParse,
    ::testing::Values(
        DoubleParseCase{"12", true, 12}, DoubleParseCase{"1.5", true, 1.5}, DoubleParseCase{"-1.5", true, -1.5},
        DoubleParseCase{"+1.5", true, 1.5}, DoubleParseCase{" 45.7 ", true, 45.7}, DoubleParseCase{"0.1", true, 0.1},
        DoubleParseCase{"30", true, 30}, DoubleParseCase{"1e5", true, 1e5}, DoubleParseCase{"1E+5", true, 1e5},
        DoubleParseCase{"2.5e-3", true, 2.5e-3}, DoubleParseCase{".5", true, 0.5}, DoubleParseCase{"5.", true, 5},
        DoubleParseCase{"-0", true, -0.0}, DoubleParseCase{"1,234.5", true, 1234.5},
        DoubleParseCase{"1,2,3", true, 123}, DoubleParseCase{"0.30000000000000004", true, 0.1 + 0.2},
        DoubleParseCase{"1.7976931348623157E+308", true, std::numeric_limits<double>::max()},
        DoubleParseCase{"5E-324", true, 5e-324},
        // Out of range (documented): .NET Core 3.0+ gives ±infinity, or ±0 below the smallest double, and true.
        DoubleParseCase{"1e400", true, kInf}, DoubleParseCase{"-1e400", true, -kInf},
        DoubleParseCase{"1e-400", true, 0.0}, DoubleParseCase{"-1e-400", true, -0.0},
        DoubleParseCase{"1e99999999999", true, kInf}, DoubleParseCase{"NaN", true, std::nan("")},
        DoubleParseCase{"nan", true, std::nan("")}, DoubleParseCase{"-NaN", true, std::nan("")},
        DoubleParseCase{"Infinity", true, kInf}, DoubleParseCase{" infinity ", true, kInf},
        DoubleParseCase{"+Infinity", true, kInf}, DoubleParseCase{"-Infinity", true, -kInf},
        DoubleParseCase{"", false, 0}, DoubleParseCase{" ", false, 0}, DoubleParseCase{".", false, 0},
        DoubleParseCase{",5", false, 0}, DoubleParseCase{"1e", false, 0}, DoubleParseCase{"e5", false, 0},
        DoubleParseCase{"1e+", false, 0}, DoubleParseCase{"abc", false, 0}, DoubleParseCase{"true", false, 0},
        DoubleParseCase{"1.5 x", false, 0}, DoubleParseCase{"1..5", false, 0}, DoubleParseCase{"1.5.5", false, 0},
        DoubleParseCase{"--1", false, 0}, DoubleParseCase{"0x10", false, 0}, DoubleParseCase{"Inf", false, 0},
        DoubleParseCase{"1 000", false, 0}, DoubleParseCase{"12", true, 12, &Culture::German()},
        DoubleParseCase{"1,5", true, 1.5, &Culture::German()},
        DoubleParseCase{"1.234,5", true, 1234.5, &Culture::German()},
        DoubleParseCase{"\u221E", true, kInf, &Culture::German()}));

TEST(ParseTest, ShortestTextOfADoubleReadsBackToTheSameDouble) {
    // The values include the smallest positive double, the largest finite one and some without a
    // short decimal form, where dropping a digit would give a neighbouring double.
    for (double v : {0.1, 1.0 / 3, 45.7, 1e15, 1e-5, 123456789.123456789, 5e-324, 1.7976931348623157e308, -2.5}) {
        double back = 0;
        // The text is written with the invariant culture to suit the reader: a decimal comma, as
        // in "0,1", would be taken for a group separator.
        ASSERT_TRUE(TryParseDouble(ToText(v, {}, &Culture::Invariant()), back)) << v;
        EXPECT_EQ(back, v);
    }
    EXPECT_THROW(ParseDouble("x"), FormatException);
    EXPECT_EQ(ParseDouble("2.25"), 2.25);
}

// Remote configuration values: double and long parsed invariant, 0 when they do not parse; bool is "true" exactly.
TEST(ParseTest, ConfigValueDefaultsReadAsInPart2106) {
    auto asDouble = [](const char* t) {
        double d;
        // The parse runs before d is read, so d needs no initial value.
        return TryParseDouble(t, d) ? d : 0.0;
    };
    auto asLong = [](const char* t) {
        int64_t l;
        return TryParseInt64(t, l) ? l : 0;
    };
    EXPECT_EQ(asDouble("12"), 12);
    EXPECT_EQ(asLong("12"), 12);
    EXPECT_EQ(asDouble("true"), 0);
    EXPECT_EQ(asLong("true"), 0);
    EXPECT_EQ(asDouble("1.5"), 1.5);
    // A fraction is not truncated to 1: the text is no valid integer, so the fallback applies,
    // although the same text reads as 1.5 for a double.
    EXPECT_EQ(asLong("1.5"), 0);
    EXPECT_EQ(asDouble("45.7"), 45.7);
    EXPECT_EQ(ToText(asDouble("45.7")), "45.7");
}

struct BoolParseCase {
    std::string text;
    bool ok;
    bool value;
};
void PrintTo(const BoolParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}
class BoolParse : public ::testing::TestWithParam<BoolParseCase> {};
TEST_P(BoolParse, FollowsBoolTryParse) {
    const auto& c = GetParam();
    // Starting from true shows that a failed parse resets the output to false.
    bool value = true;
    EXPECT_EQ(TryParseBool(c.text, value), c.ok);
    EXPECT_EQ(value, c.value);
}
// Case and surrounding white space do not matter, but the word has to be complete with nothing
// after it. Numbers and "yes" are not booleans.
INSTANTIATE_TEST_SUITE_P(Table, BoolParse,
                         ::testing::Values(BoolParseCase{"True", true, true}, BoolParseCase{"true", true, true},
                                           BoolParseCase{"TRUE", true, true}, BoolParseCase{" false ", true, false},
                                           BoolParseCase{"False", true, false}, BoolParseCase{"1", false, false},
                                           BoolParseCase{"yes", false, false}, BoolParseCase{"", false, false},
                                           BoolParseCase{"Tru", false, false}, BoolParseCase{"True!", false, false}));

TEST(ParseTest, ParseBoolThrowsOnOtherText) {
    EXPECT_TRUE(ParseBool("True"));
    // "0" is an error here, not another spelling of false.
    EXPECT_THROW(ParseBool("0"), FormatException);
}

} // namespace
