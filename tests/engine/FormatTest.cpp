/*
 * Compares the engine's text formatting and rounding helpers with tables of expected strings and
 * numbers, following .NET rules except where a row notes a decision to differ. Each numeric type
 * has a case struct, a single test body and one or more tables that feed it, so a new case is a
 * new row. ToText formats one value, and Format places such texts into a template with indices,
 * widths and specs. Calls without an explicit culture use a global one, so tests that depend on it
 * run under a fixture that resets it. The rounding tables at the end are separate because those
 * helpers return numbers, and their results can differ from what formatting alone would print.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Culture.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Rounding.h"

using namespace engine;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A pointer, because that is how the tables store a culture and how ToText receives it.
const Culture* Inv() {
    return &Culture::Invariant();
}
const Culture* De() {
    return &Culture::German();
}

// The current culture is global; resetting it before and after keeps a changed one from leaking
// between tests.
class CultureReset : public ::testing::Test {
protected:
    void SetUp() override { Culture::ResetCurrent(); }
    void TearDown() override { Culture::ResetCurrent(); }
};

// --- Table: double ---------------------------------------------------------------------------------------------

struct DoubleCase {
    double value;
    const char* spec;
    const Culture* culture;
    std::string expected;
};
// Test output shows a failing row through this function. The invariant culture has an empty name,
// so it is shown as "inv".
void PrintTo(const DoubleCase& c, std::ostream* os) {
    *os << ToText(c.value, "R") << " \"" << c.spec << "\" " << (c.culture->name.empty() ? "inv" : c.culture->name);
}

// One test body serves several tables; each instantiation below adds rows under its own name.
class DoubleFormat : public ::testing::TestWithParam<DoubleCase> {};
TEST_P(DoubleFormat, MatchesDotNet) {
    const auto& c = GetParam();
    EXPECT_EQ(ToText(c.value, c.spec, c.culture), c.expected);
}

// The largest finite double: .NET custom patterns start from 15 significant digits, so "0.#" writes those
// digits and then zeros, 309 digits in all (not the exact integer 17976931348623157081...).
std::string LargestDoubleText() {
    // 15 significant digits and 294 zeros make the 309 digits.
    return "179769313486232" + std::string(294, '0');
}

// Custom patterns first reduce the value to 15 significant digits and then round ties away from
// zero. So 0.95, stored slightly below that, becomes 0.950000000000000 and then "1". A "#" writes
// no trailing zero: 999.96 rounds to 1000.0 and prints as "1000".
INSTANTIATE_TEST_SUITE_P(
    ShortDoubleZeroHash, DoubleFormat,
    ::testing::Values(DoubleCase{0, "0.#", Inv(), "0"}, DoubleCase{1500, "0.#", Inv(), "1500"},
                      DoubleCase{999.96, "0.#", Inv(), "1000"}, DoubleCase{999, "0.#", Inv(), "999"},
                      DoubleCase{0.05, "0.#", Inv(), "0.1"}, DoubleCase{0.25, "0.#", Inv(), "0.3"},
                      DoubleCase{0.04, "0.#", Inv(), "0"},
                      // Decision (Format.h): no "-0" for a value that rounds to zero (.NET Core 3.0+ would write "-0").
                      DoubleCase{-0.04, "0.#", Inv(), "0"}, DoubleCase{-0.0, "0.#", Inv(), "0"},
                      DoubleCase{-1.25, "0.#", Inv(), "-1.3"}, DoubleCase{1.25, "0.#", Inv(), "1.3"},
                      DoubleCase{-1.5, "0.#", Inv(), "-1.5"}, DoubleCase{-0.5, "0.#", Inv(), "-0.5"},
                      // 2.675 is 2.67499999999999982236... in binary; its 15-digit form 2.67500000000000 rounds up.
                      DoubleCase{2.675, "0.#", Inv(), "2.7"}, DoubleCase{2.675, "0.##", Inv(), "2.68"},
                      DoubleCase{1.005, "0.##", Inv(), "1.01"}, DoubleCase{0.95, "0.#", Inv(), "1"},
                      DoubleCase{123.456, "0.#", Inv(), "123.5"}, DoubleCase{1234567.89, "0.#", Inv(), "1234567.9"},
                      DoubleCase{1e15, "0.#", Inv(), "1000000000000000"},
                      DoubleCase{std::numeric_limits<double>::max(), "0.#", Inv(), LargestDoubleText()},
                      DoubleCase{1.25, "0.#", De(), "1,3"}, DoubleCase{kNaN, "0.#", Inv(), "NaN"},
                      DoubleCase{kInf, "0.#", Inv(), "Infinity"}, DoubleCase{-kInf, "0.#", Inv(), "-Infinity"},
                      DoubleCase{kInf, "0.#", De(), "\u221E"}));

// A comma between digit places groups thousands, but one after the last digit divides by 1,000, so
// 12345 gives "12". A percent sign multiplies by 100: 0.456 becomes 45.6 and then "46%".
// Semicolons separate the patterns for positive, negative and zero values; a negative pattern
// brings its own sign, hence "(5)" without a minus. A lone "#" writes nothing for a value that
// rounds to zero.
INSTANTIATE_TEST_SUITE_P(OtherCustomPatterns, DoubleFormat,
                         ::testing::Values(DoubleCase{1234567.891, "#,##0.00", Inv(), "1,234,567.89"},
                                           DoubleCase{1234567.891, "#,##0.00", De(), "1.234.567,89"},
                                           DoubleCase{0.456, "0%", Inv(), "46%"}, DoubleCase{12345, "0,", Inv(), "12"},
                                           DoubleCase{5, "'$'0.00", Inv(), "$5.00"},
                                           DoubleCase{-5, "0;(0)", Inv(), "(5)"},
                                           DoubleCase{0, "0;-0;zero", Inv(), "zero"}, DoubleCase{-0.4, "#", Inv(), ""},
                                           DoubleCase{0.5, "00.00", Inv(), "00.50"}, DoubleCase{7, "0", Inv(), "7"},
                                           DoubleCase{-7.5, "0", Inv(), "-8"}));

// N and F round the exact binary value, not a 15-digit form as custom patterns do. 0.25 is an
// exact tie and gives "0.3", but 0.35 is stored just below the tie and also gives "0.3". Without a
// digit count both write two decimals, and N adds group separators where F does not.
INSTANTIATE_TEST_SUITE_P(
    NumberAndFixed, DoubleFormat,
    ::testing::Values(
        DoubleCase{1234567, "N0", Inv(), "1,234,567"}, DoubleCase{1234567, "N0", De(), "1.234.567"},
        DoubleCase{-1234567, "N0", Inv(), "-1,234,567"}, DoubleCase{999.5, "N0", Inv(), "1,000"},
        // Exact ties go away from zero; .NET Core 2.1+ would give "0", "-0", "2".
        DoubleCase{0.5, "N0", Inv(), "1"}, DoubleCase{-0.5, "N0", Inv(), "-1"}, DoubleCase{2.5, "N0", Inv(), "3"},
        DoubleCase{1.5, "N0", Inv(), "2"}, DoubleCase{-0.4, "N0", Inv(), "0"},
        DoubleCase{1234.567, "N2", Inv(), "1,234.57"}, DoubleCase{1234.567, "N2", De(), "1.234,57"},
        DoubleCase{1234.567, "N", Inv(), "1,234.57"}, DoubleCase{0.125, "N2", Inv(), "0.13"},
        DoubleCase{0.45, "F2", Inv(), "0.45"}, DoubleCase{0.45, "F2", De(), "0,45"},
        // F rounds the exact binary value: 0.005 is 0.0050000000000000001..., 2.675 is 2.6749999999...
        DoubleCase{0.005, "F2", Inv(), "0.01"}, DoubleCase{2.675, "F2", Inv(), "2.67"},
        DoubleCase{1.005, "F2", Inv(), "1.00"}, DoubleCase{0.35, "F1", Inv(), "0.3"},
        DoubleCase{0.05, "F1", Inv(), "0.1"}, DoubleCase{0.25, "F1", Inv(), "0.3"}, DoubleCase{2.5, "F0", Inv(), "3"},
        DoubleCase{3.5, "F0", Inv(), "4"}, DoubleCase{0.4, "F0", Inv(), "0"}, DoubleCase{-0.001, "F2", Inv(), "0.00"},
        DoubleCase{1.5, "F", Inv(), "1.50"}, DoubleCase{1e15, "F2", Inv(), "1000000000000000.00"},
        DoubleCase{0.1, "F20", Inv(), "0.10000000000000000555"}, DoubleCase{1234567, "F0", Inv(), "1234567"},
        DoubleCase{1.0 / 3, "f3", Inv(), "0.333"}, DoubleCase{kNaN, "F2", Inv(), "NaN"}));

// With no spec the text is the shortest one that reads back as the same double, which is why 0.1 +
// 0.2 shows 17 digits. Negative zero keeps its sign here, unlike in the pattern table. With G and
// a count, the exponent is compared with that count: 123456 has exponent 5, so G3 gives
// "1.23E+05". The case of the letter decides the case of the exponent mark, and exponents have at
// least two digits.
INSTANTIATE_TEST_SUITE_P(
    DefaultText, DoubleFormat,
    ::testing::Values(DoubleCase{30.0, "", Inv(), "30"}, DoubleCase{12.5, "", Inv(), "12.5"},
                      DoubleCase{45.7, "", Inv(), "45.7"}, DoubleCase{300, "", Inv(), "300"},
                      DoubleCase{0.1, "", Inv(), "0.1"}, DoubleCase{-12.5, "", Inv(), "-12.5"},
                      DoubleCase{0.1 + 0.2, "", Inv(), "0.30000000000000004"},
                      DoubleCase{1.0 / 3, "", Inv(), "0.3333333333333333"},
                      // Scientific from the exponent 15 on (or more digits than that), and below 1e-4.
                      DoubleCase{1e15, "", Inv(), "1E+15"}, DoubleCase{123456789012345, "", Inv(), "123456789012345"},
                      DoubleCase{1234567890123456, "", Inv(), "1234567890123456"}, DoubleCase{1e16, "", Inv(), "1E+16"},
                      DoubleCase{1e14, "", Inv(), "100000000000000"}, DoubleCase{1e100, "", Inv(), "1E+100"},
                      DoubleCase{1e-5, "", Inv(), "1E-05"}, DoubleCase{0.0001, "", Inv(), "0.0001"},
                      DoubleCase{0.00012345, "", Inv(), "0.00012345"}, DoubleCase{1.5e-7, "", Inv(), "1.5E-07"},
                      DoubleCase{std::numeric_limits<double>::max(), "", Inv(), "1.7976931348623157E+308"},
                      DoubleCase{5e-324, "", Inv(), "5E-324"}, DoubleCase{0.0, "", Inv(), "0"},
                      DoubleCase{-0.0, "", Inv(), "-0"}, DoubleCase{kNaN, "", Inv(), "NaN"},
                      DoubleCase{kInf, "", Inv(), "Infinity"}, DoubleCase{-kInf, "", Inv(), "-Infinity"},
                      DoubleCase{kInf, "", De(), "\u221E"}, DoubleCase{-kInf, "", De(), "-\u221E"},
                      DoubleCase{12.5, "", De(), "12,5"}, DoubleCase{1e15, "R", Inv(), "1E+15"},
                      DoubleCase{12.5, "G", Inv(), "12.5"}, DoubleCase{1.0 / 3, "G5", Inv(), "0.33333"},
                      DoubleCase{123456, "G3", Inv(), "1.23E+05"}, DoubleCase{1e-5, "g", Inv(), "1e-05"}));

// --- Table: float ----------------------------------------------------------------------------------------------

struct FloatCase {
    // Has to stay a float: widened to double, 0.1f would print its extra binary digits.
    float value;
    const char* spec;
    const Culture* culture;
    std::string expected;
};
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << ToText(c.value, "R") << " \"" << c.spec << "\"";
}

class FloatFormat : public ::testing::TestWithParam<FloatCase> {};
TEST_P(FloatFormat, MatchesDotNet) {
    const auto& c = GetParam();
    EXPECT_EQ(ToText(c.value, c.spec, c.culture), c.expected);
}

// The switch to scientific form comes earlier than for double. 1e7f has exponent 7 and one digit,
// so it becomes "1E+07", while 16777216 has the same exponent but needs all eight digits and stays
// plain. 0.95f is stored below 0.95, yet the pattern gives "1" because the value is first reduced
// to the few digits a float holds.
INSTANTIATE_TEST_SUITE_P(Single, FloatFormat,
                         ::testing::Values(
                             // Single precision keeps its own shortest text: 0.1f is "0.1", not 0.10000000149011612.
                             FloatCase{0.1f, "", Inv(), "0.1"}, FloatCase{12.5f, "", Inv(), "12.5"},
                             FloatCase{30.0f, "", Inv(), "30"}, FloatCase{0.456f * 100, "", Inv(), "45.6"},
                             FloatCase{1e7f, "", Inv(), "1E+07"}, FloatCase{1234567.0f, "", Inv(), "1234567"},
                             FloatCase{16777216.0f, "", Inv(), "16777216"}, FloatCase{1e-5f, "", Inv(), "1E-05"},
                             FloatCase{std::numeric_limits<float>::max(), "", Inv(), "3.4028235E+38"},
                             FloatCase{0.456f * 100, "N0", Inv(), "46"}, FloatCase{0.1f, "F2", Inv(), "0.10"},
                             FloatCase{0.5625f, "F2", Inv(), "0.56"}, FloatCase{0.95f, "0.#", Inv(), "1"},
                             FloatCase{0.456f * 100, "0.#", Inv(), "45.6"}, FloatCase{2.5f, "N0", Inv(), "3"},
                             FloatCase{std::numeric_limits<float>::infinity(), "N0", Inv(), "Infinity"}));

// --- Table: integers -------------------------------------------------------------------------------------------

struct IntCase {
    // Wide enough for both integer sizes; the test body narrows it where the value fits.
    int64_t value;
    const char* spec;
    const Culture* culture;
    std::string expected;
};
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.value << " \"" << c.spec << "\"";
}

class IntFormat : public ::testing::TestWithParam<IntCase> {};
TEST_P(IntFormat, MatchesDotNet) {
    const auto& c = GetParam();
    EXPECT_EQ(ToText(c.value, c.spec, c.culture), c.expected);
    // Values within 32 bits are formatted a second time as int32_t, so both widths must agree.
    // INT32_MIN passes through both, INT64_MIN only through the wide one.
    if (c.value >= INT32_MIN && c.value <= INT32_MAX) {
        EXPECT_EQ(ToText(static_cast<int32_t>(c.value), c.spec, c.culture), c.expected);
    }
}

// D and "00" set a minimum number of digits that does not count the minus sign: -42 with D5 is
// "-00042", and 123 with "00" stays "123". The two minimum values matter because their magnitude
// does not fit the same signed type, so negating them first would overflow.
INSTANTIATE_TEST_SUITE_P(
    Integers, IntFormat,
    ::testing::Values(IntCase{0, "", Inv(), "0"}, IntCase{-1, "", Inv(), "-1"},
                      IntCase{INT32_MIN, "", Inv(), "-2147483648"},
                      IntCase{INT64_MIN, "", Inv(), "-9223372036854775808"}, IntCase{5, "00", Inv(), "05"},
                      IntCase{12, "00", Inv(), "12"}, IntCase{-3, "00", Inv(), "-03"}, IntCase{123, "00", Inv(), "123"},
                      IntCase{0, "00", Inv(), "00"}, IntCase{7, "0", Inv(), "7"}, IntCase{5, "D2", Inv(), "05"},
                      IntCase{-5, "D2", Inv(), "-05"}, IntCase{42, "D", Inv(), "42"},
                      IntCase{-42, "D5", Inv(), "-00042"}, IntCase{1234567, "N0", Inv(), "1,234,567"},
                      IntCase{1234567, "N0", De(), "1.234.567"}, IntCase{-1234567, "N0", Inv(), "-1,234,567"},
                      IntCase{999, "N0", Inv(), "999"}, IntCase{1000, "N0", Inv(), "1,000"},
                      IntCase{1234, "N2", Inv(), "1,234.00"}, IntCase{1234, "N2", De(), "1.234,00"},
                      IntCase{5, "F2", Inv(), "5.00"}, IntCase{1234567, "#,##0", Inv(), "1,234,567"},
                      IntCase{42, "G", Inv(), "42"}, IntCase{12345, "G3", Inv(), "1.23E+04"}));

// --- Other values and errors -----------------------------------------------------------------------------------

TEST(FormatValueTest, UnsignedBoolCharAndNullHaveTheirDotNetText) {
    // Would print as -1 if it passed through a signed type.
    EXPECT_EQ(ToText(UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(ToText(4000000000u), "4000000000");
    // uint8_t is a character type in C++ but has to print as a number, while the plain char below
    // prints as a character.
    EXPECT_EQ(ToText(static_cast<uint8_t>(200)), "200");
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(false), "False");
    EXPECT_EQ(ToText(false, "N0"), "False"); // a bool ignores the spec, as in C#
    EXPECT_EQ(ToText('x'), "x");
    EXPECT_EQ(ToText(nullptr), "");
    // Building a std::string from a null pointer is undefined, so null must be caught before that
    // and give empty text.
    EXPECT_EQ(ToText(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(ToText(std::string("text"), "0.#"), "text");
}

TEST(FormatValueTest, UnknownStandardSpecifiersThrow) {
    // Support depends on the type: D is for integers only and R for floating point only. X, P,
    // exponents in custom patterns and a precision of 100 are refused for the values tried here.
    EXPECT_THROW(ToText(5, "X"), FormatException);
    EXPECT_THROW(ToText(5.0, "D2"), FormatException);
    EXPECT_THROW(ToText(5.0, "P"), FormatException);
    EXPECT_THROW(ToText(5, "R"), FormatException);
    EXPECT_THROW(ToText(5.0, "0.0E+0"), FormatException);
    EXPECT_THROW(ToText(5.0, "F100"), FormatException);
    // A letter followed by more than digits is a custom pattern with literal letters.
    EXPECT_EQ(ToText(5.0, "KB0.0"), "KB5.0");
}

// Offers only a ToString without a spec, the simplest shape ToText accepts for an object.
struct Coins {
    int amount;
    std::string ToString() const { return std::to_string(amount) + " coins"; }
};

// A big-number-like type: formats with the spec it is given, as C# passes it to IFormattable.
struct Big {
    double value;
    std::string ToString() const { return ToString("0.#"); }
    // Receives the spec from the template: 1500 is scaled to 1.5, so "0.00" gives "1.50k". Without
    // a spec the overload above supplies "0.#" and gives "1.5k".
    std::string ToString(std::string_view spec) const { return ToText(value / 1000, spec) + "k"; }
};

namespace game {
// These types live in their own namespace with free ToString functions beside them, so a generic
// formatter finds them by argument-dependent lookup.
enum class EquipType { Dress, Shoes };
inline const char* ToString(EquipType t) {
    return t == EquipType::Dress ? "Dress" : "Shoes";
}
struct Plain {};
inline std::string ToString(const Plain&) {
    return "plain";
}
} // namespace game

TEST(FormatValueTest, ObjectsUseTheirToString) {
    Coins coins{3};
    EXPECT_EQ(ToText(coins), "3 coins");
    EXPECT_EQ(ToText(Big{1500}), "1.5k");
    EXPECT_EQ(Format("{0:0.00}", Big{1500}), "1.50k");
    EXPECT_EQ(ToText(game::EquipType::Dress), "Dress");
    EXPECT_EQ(ToText(game::Plain{}), "plain");
    EXPECT_EQ(ToText(LogLevel::Warning), "Warning");
    // A pointer to an object prints the object it points to, and a null one prints nothing;
    // neither prints an address.
    const Coins* none = nullptr;
    EXPECT_EQ(ToText(none), "");
    EXPECT_EQ(ToText(&coins), "3 coins");
}

// --- Composite formats -----------------------------------------------------------------------------------------

TEST_F(CultureReset, CompositeFormatsOfTheGame) {
    EXPECT_EQ(Format("Recover {0} from {1}", "Data.dat", "Data.bak"), "Recover Data.dat from Data.bak");
    // A doubled brace stands for one literal brace, so only the inner {0} is replaced.
    EXPECT_EQ(Format("{{ Id = {0} }}", 7), "{ Id = 7 }");
    EXPECT_EQ(Format("/seed/{0}/{1}/{2}", 12.5f, 3, 4), "/seed/12.5/3/4");
    EXPECT_EQ(Format("Current aspect ratio: {0:F2}", 0.45f), "Current aspect ratio: 0.45");
    EXPECT_EQ(Format("Current aspect ratio: {0:F2}", 1080.0f / 1920.0f), "Current aspect ratio: 0.56");
    // The product is about 45.6, and N0 rounds it to 46 before the literal percent sign follows;
    // here the sign lies outside the braces and does not scale.
    EXPECT_EQ(Format("{0:N0}%", 0.456f * 100), "46%");
    EXPECT_EQ(Format("{0:N0}%", 0.5f * 100), "50%");
    EXPECT_EQ(Format("{0}{1}", "[Info] ", "started"), "[Info] started");
    EXPECT_EQ(Format("Level {0} Completed", 3), "Level 3 Completed");
    EXPECT_EQ(Format("Get Level: {0}", -1), "Get Level: -1");
    EXPECT_EQ(Format("Saving {0} error {1} {2}", "Data", "IOException", "disk full"),
              "Saving Data error IOException disk full");
    EXPECT_EQ(Format("{0}:{1:00}:{2:00}:{3:00}", 1, 2, 3, 4), "1:02:03:04");
    EXPECT_EQ(Format("{0:00}:{1:00}", 5, 9), "05:09");
    EXPECT_EQ(Format("{0:00}h:{1:00}min", 5, 7), "05h:07min");
    EXPECT_EQ(Format("{0:00}min", 45), "45min");
    EXPECT_EQ(Format("inter_delay: {0}", 30.0), "inter_delay: 30");
    EXPECT_EQ(Format("RewardChapter3: {0}", true), "RewardChapter3: True");
    EXPECT_EQ(Format("no items"), "no items");
    // An index may be used more than once, and a null argument adds nothing.
    EXPECT_EQ(Format("{0}{0}{1}", "a", nullptr), "aa");
    // Escapes are resolved even when there are no arguments.
    EXPECT_EQ(Format("}}{{"), "}{");
    EXPECT_EQ(Format("{1} {0}", "world", "hello"), "hello world");
}

TEST_F(CultureReset, CompositeAlignmentPadsToTheWidth) {
    // A positive width aligns right and a negative one left.
    EXPECT_EQ(Format("[{0,5}|{1,-5}]", 42, "ab"), "[   42|ab   ]");
    // The value is formatted first and padded afterwards: 2.25 is an exact tie, becomes "2.3" and
    // gets two spaces.
    EXPECT_EQ(Format("[{0,5:F1}]", 2.25), "[  2.3]");
    // The width is a minimum; longer text is never cut.
    EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
    EXPECT_EQ(Format("[{0,3}]", "\u221E"), "[  \u221E]"); // width in UTF-16 units
    // 1 for the letter, 1 for the infinity sign and 2 for the emoji, which needs a surrogate pair.
    EXPECT_EQ(Utf16Length("a\u221E\U0001F600"), 4u);
}

TEST_F(CultureReset, MalformedCompositeFormatsThrow) {
    for (const char* bad :
         {"{0", "{a}", "}", "{", "x}y", "{0:N0", "{0,}", "{-1}", "{ 0}", "{0,x}", "{0:{}}", "{0 x}"}) {
        // One argument is always supplied, so index 0 is valid and only the syntax of the template
        // can cause the exception.
        EXPECT_THROW(Format(bad, 1), FormatException) << bad;
    }
    // Well-formed templates still throw when an index has no matching argument.
    EXPECT_THROW(Format("{1}", 1), FormatException);
    EXPECT_THROW(Format("{0}"), FormatException);
}

TEST_F(CultureReset, CurrentCultureIsASetting) {
    EXPECT_EQ(Culture::Current().name, "");
    EXPECT_EQ(Format("{0:N0} {1}", 1234567, 12.5), "1,234,567 12.5");
    Culture::SetCurrent(Culture::German());
    EXPECT_EQ(Culture::Current().name, "de");
    EXPECT_EQ(Format("{0:N0} {1}", 1234567, 12.5), "1.234.567 12,5");
    EXPECT_EQ(ToText(1234567.0, "N0"), "1.234.567");
    // A culture passed to Format wins over the current one, which is still German here.
    EXPECT_EQ(Format(Culture::Invariant(), "{0:N0}", 1234567), "1,234,567");
    // A modified copy; the shared invariant culture stays as it was, as the result after the reset
    // shows.
    Culture custom = Culture::Invariant();
    custom.groupSeparator = " ";
    Culture::SetCurrent(custom);
    EXPECT_EQ(ToText(1234567, "N0"), "1 234 567");
    Culture::ResetCurrent();
    EXPECT_EQ(ToText(1234567, "N0"), "1,234,567");
}

TEST(FormatValueTest, AppendFormatAddsToExistingText) {
    std::string line = "> ";
    AppendFormat(line, "{0}+{1}", 1, 2);
    AppendText(line, 0.5, "F1");
    // Both calls append to what is there: "> " is followed by "1+2" and then directly by "0.5".
    EXPECT_EQ(line, "> 1+20.5");
}

// --- Rounding helpers ------------------------------------------------------------------------------------------

struct RoundCase {
    double value;
    int digits; // -1: the whole-number overload
    double halfEven;
    double awayFromZero;
};
class Rounding : public ::testing::TestWithParam<RoundCase> {};
TEST_P(Rounding, MatchesMathRound) {
    const auto& c = GetParam();
    // The marker -1 selects the overload without a digit count; passed on as a count it would
    // throw.
    if (c.digits < 0) {
        EXPECT_EQ(RoundHalfEven(c.value), c.halfEven);
        EXPECT_EQ(RoundHalfAwayFromZero(c.value), c.awayFromZero);
    } else {
        EXPECT_EQ(RoundHalfEven(c.value, c.digits), c.halfEven);
        EXPECT_EQ(RoundHalfAwayFromZero(c.value, c.digits), c.awayFromZero);
    }
}
// Several rows defeat common shortcuts. Adding 0.5 to 0.49999999999999994 gives exactly 1.0 in
// doubles, so taking the floor of that sum would return 1 instead of 0. At 4503599627370497
// doubles have no fractions left, and adding 0.5 would move to the next even number. 1e17 + 16 has
// to come back unchanged even though two decimals are asked for. 1.005 * 100 lands just below
// 100.5, so both modes give 1.0.
INSTANTIATE_TEST_SUITE_P(
    Helpers, Rounding,
    ::testing::Values(RoundCase{2.5, -1, 2, 3}, RoundCase{3.5, -1, 4, 4}, RoundCase{-2.5, -1, -2, -3},
                      RoundCase{0.5, -1, 0, 1}, RoundCase{1.5, -1, 2, 2}, RoundCase{-1.5, -1, -2, -2},
                      RoundCase{2.4, -1, 2, 2}, RoundCase{-2.6, -1, -3, -3}, RoundCase{0.49999999999999994, -1, 0, 0},
                      RoundCase{4503599627370497.0, -1, 4503599627370497.0, 4503599627370497.0},
                      // FormatMoneyK: 2,500 / 1,000 with 0 decimals and 999,999 / 1,000 with 1 decimal.
                      RoundCase{2500 / 1000.0, 0, 2, 3}, RoundCase{999999 / 1000.0, 1, 1000, 1000},
                      // Math.Round scales first: 2.675 * 100 is exactly 267.5 in doubles, so both give 2.68
                      // although "F2" of 2.675 is "2.67".
                      RoundCase{0.125, 2, 0.12, 0.13}, RoundCase{2.675, 2, 2.68, 2.68}, RoundCase{1.005, 2, 1.0, 1.0},
                      RoundCase{-0.125, 2, -0.12, -0.13}, RoundCase{1e17 + 16, 2, 1e17 + 16, 1e17 + 16}));

TEST(RoundingTest, DigitsOutsideZeroToFifteenThrow) {
    EXPECT_THROW(RoundHalfEven(1.0, 16), ArgumentOutOfRangeException);
    EXPECT_THROW(RoundHalfEven(1.0, -1), ArgumentOutOfRangeException);
    // Rounding -0.4 gives negative zero. It compares equal to 0, so only signbit can show that the
    // sign was kept.
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.4)));
    // NaN is unequal to itself and cannot be checked with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN, 2)));
}

TEST_F(CultureReset, FormatMoneyKPipelineGivesTheSpecTexts) {
    // Rounding before formatting decides the tie: 2.5 goes to the even 2, whereas formatting 2.5
    // with N0 directly gives "3".
    EXPECT_EQ(ToText(RoundHalfEven(2500 / 1000.0, 0)) + "K", "2K");
    // 999.999 rounds up to 1000 and keeps the K, because the unit is chosen before rounding.
    EXPECT_EQ(ToText(RoundHalfEven(999999 / 1000.0, 1)) + "K", "1000K");
    // 1.25 is scaled to 12.5, goes to the even 12 and returns as 1.2.
    EXPECT_EQ(ToText(RoundHalfEven(1250000 / 1000000.0, 1)) + "M", "1.2M");
}

} // namespace
