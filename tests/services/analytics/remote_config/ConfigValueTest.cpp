/*
 * Checks how ConfigValue turns one default text into a string, a double, a 64-bit integer and a
 * boolean. Each type keeps a value of its own, filled from the text at construction and replaced
 * by its setter or by its own reset.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "services/analytics/remote_config/ConfigValue.h"

using Sorvane::RemoteConfig::ConfigValue;

namespace {

// A text with the number, integer and boolean it must read as; text that does not fit a type gives
// 0 or false instead of an error.
struct ParseCase {
    const char* text;
    double number;
    int64_t integer;
    bool boolean;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ConfigValueParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ConfigValueParse, ReadsTheDefaultTextInEveryType) {
    const ParseCase& c = GetParam();
    const ConfigValue value{std::string(c.text)};
    EXPECT_EQ(value.DefaultValue(), c.text);
    EXPECT_EQ(value.StringValue(), c.text);
    EXPECT_EQ(value.DoubleValue(), c.number);
    EXPECT_EQ(value.LongValue(), c.integer);
    EXPECT_EQ(value.BooleanValue(), c.boolean);
}

// Only the exact lower-case "true" is true; "1" is not. The integer is never rounded or clamped:
// "1.5", "2.5e3" and 9223372036854775808, one above INT64_MAX, give 0. In "1,5" the comma is
// skipped for the double, which yields 15, but makes the integer 0.
INSTANTIATE_TEST_SUITE_P(Texts, ConfigValueParse,
                         ::testing::Values(ParseCase{"12", 12, 12, false}, ParseCase{"true", 0, 0, true},
                                           ParseCase{"True", 0, 0, false}, ParseCase{"TRUE", 0, 0, false},
                                           ParseCase{"1", 1, 1, false}, ParseCase{"1.5", 1.5, 0, false},
                                           ParseCase{"-7", -7, -7, false}, ParseCase{" 42 ", 42, 42, false},
                                           ParseCase{"2.5e3", 2500, 0, false},
                                           ParseCase{"9223372036854775807", 9223372036854775807.0, INT64_MAX, false},
                                           ParseCase{"9223372036854775808", 9223372036854775808.0, 0, false},
                                           ParseCase{"1,5", 15, 0, false}, ParseCase{"abc", 0, 0, false},
                                           ParseCase{"", 0, 0, false}));

TEST(ConfigValueTest, AbsentTextReadsEmptyZeroAndFalse) {
    const ConfigValue value;
    EXPECT_EQ(value.DefaultValue(), "");
    EXPECT_EQ(value.StringValue(), "");
    EXPECT_EQ(value.DoubleValue(), 0);
    EXPECT_EQ(value.LongValue(), 0);
    EXPECT_FALSE(value.BooleanValue());
}

TEST(ConfigValueTest, EachResetRereadsTheDefaultTextIntoItsOwnTypeOnly) {
    ConfigValue value{std::string("8")};
    value.SetStringValue("x");
    value.SetDoubleValue(1);
    value.SetLongValue(2);
    value.SetBooleanValue(true);

    // Changing the default text alters no typed value by itself; the boolean follows once
    // ResetBoolean is called, and the others keep what their setters stored.
    value.SetDefaultValue("true");
    value.ResetBoolean();
    EXPECT_TRUE(value.BooleanValue());
    EXPECT_EQ(value.StringValue(), "x");
    EXPECT_EQ(value.DoubleValue(), 1);
    EXPECT_EQ(value.LongValue(), 2);

    value.SetDefaultValue("3.25");
    value.ResetDouble();
    value.ResetLong();
    value.ResetString();
    EXPECT_EQ(value.DoubleValue(), 3.25);
    // "3.25" is not a whole number, so the integer becomes 0 and not 3. The boolean below is still
    // true because it was not reset after the text changed.
    EXPECT_EQ(value.LongValue(), 0);
    EXPECT_EQ(value.StringValue(), "3.25");
    EXPECT_TRUE(value.BooleanValue());
}

} // namespace
