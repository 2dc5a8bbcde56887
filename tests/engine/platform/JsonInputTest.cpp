/*
 * Checks the nesting limit, the error texts and the whole-number conversion of JsonInput. Parse
 * reports failure through its return value, an error string and a null result, and the tests look
 * at all three. Positions in messages are compared exactly: lines and columns count from one,
 * bytes from zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonInput.h"

namespace {

using engine::JsonInput;

// Nested(3) gives "[[[]]]". The depth must not be negative, since the cast would turn it into a
// huge length.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonInputTest, NestingUpToTheLimitParsesAndOneLevelMoreIsRefusedWithItsPlace) {
    nlohmann::json out;
    std::string error;
    EXPECT_TRUE(JsonInput::Parse(Nested(JsonInput::MaxDepth), "in.json", out, error)) << error;
    EXPECT_TRUE(error.empty());

    EXPECT_FALSE(JsonInput::Parse("\n " + Nested(JsonInput::MaxDepth + 1), "in.json", out, error));
    EXPECT_TRUE(out.is_null());
    EXPECT_EQ(error, "in.json: nesting deeper than 64 at line 2, column 66 (byte 66)");
    // Objects count as arrays do; brackets inside strings, escaped quotes included, do not.
    EXPECT_FALSE(JsonInput::CheckDepth(std::string(65, '{'), "x").empty());
    // The real depth here is 1. If the escaped quote were taken for the end of the string, the 100
    // braces after it would count as levels and exceed the limit.
    std::string quoted = "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]";
    EXPECT_TRUE(JsonInput::CheckDepth(quoted, "x").empty());
    EXPECT_TRUE(JsonInput::Parse(quoted, "x", out, error)) << error;
}

struct ErrorCase {
    const char* name;
    const char* text;
    const char* expected;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonInputErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JsonInputErrors, AreCaughtWithTheOriginAndPlaceButNotTheTextAround) {
    // Starts as a number so that the null check below proves a reset.
    nlohmann::json out = 5;
    std::string error;
    EXPECT_FALSE(JsonInput::Parse(GetParam().text, "f.json", out, error));
    EXPECT_TRUE(out.is_null());
    EXPECT_EQ(error, GetParam().expected);
    // The parser's own messages tend to quote the input last read; this makes sure that none of it
    // reaches the error.
    EXPECT_EQ(error.find("secret"), std::string::npos);
}

// The byte is where reading stopped, not where the bad token began: for 1e999 it is 11, the last
// digit, although the number starts at 7. For the unterminated string it is 13, one past the final
// character.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonInputErrors,
    ::testing::Values(
        ErrorCase{"Empty", "",
                  "f.json: parse error at line 1, column 1 (byte 0): syntax error while parsing value - "
                  "unexpected end of input; expected '[', '{', or a literal"},
        ErrorCase{"NumberOverflow", "{\"a\":\n 1e999}",
                  "f.json: parse error at line 2, column 6 (byte 11): number overflow parsing '1e999'"},
        ErrorCase{"BadLiteral", "{\"k\": \"secret\", x}",
                  "f.json: parse error at line 1, column 17 (byte 16): syntax error while parsing object key - "
                  "invalid literal"},
        ErrorCase{"UnterminatedSecret", "{\"k\": \"secret",
                  "f.json: parse error at line 1, column 14 (byte 13): syntax error while parsing value - invalid "
                  "string: missing closing quote"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WholeCase {
    const char* text;
    int64_t min, max;
    // Empty when the value has to be refused.
    std::optional<int64_t> expected;
};

class JsonInputWholeNumber : public ::testing::TestWithParam<WholeCase> {};

TEST_P(JsonInputWholeNumber, AcceptsOnlyWholeNumbersInRange) {
    const auto& c = GetParam();
    EXPECT_EQ(JsonInput::WholeNumber(nlohmann::json::parse(c.text), c.min, c.max), c.expected) << c.text;
}

constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// 18446744073709551615 is 2^64 - 1, which a plain cast to int64_t would turn into -1, a value
// inside the 32-bit range. Likewise 2^63, one above kMax64, would wrap to a negative number. A
// quoted "7" is a string and isn't converted.
INSTANTIATE_TEST_SUITE_P(Values, JsonInputWholeNumber,
                         ::testing::Values(WholeCase{"7", kMin32, kMax32, 7}, WholeCase{"-7", kMin32, kMax32, -7},
                                           WholeCase{"2147483648", kMin32, kMax32, std::nullopt},
                                           WholeCase{"18446744073709551615", kMin32, kMax32, std::nullopt},
                                           WholeCase{"9223372036854775807", 0, kMax64, kMax64},
                                           WholeCase{"9223372036854775808", 0, kMax64, std::nullopt},
                                           WholeCase{"1.5", kMin32, kMax32, std::nullopt},
                                           WholeCase{"\"7\"", kMin32, kMax32, std::nullopt},
                                           WholeCase{"5", 10, 20, std::nullopt}));

} // namespace
