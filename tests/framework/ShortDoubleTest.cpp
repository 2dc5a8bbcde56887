#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/base/Culture.h"
#include "engine/base/Exception.h"
#include "engine/base/StaticReset.h"
#include "framework/data_type/ShortDouble.h"

using Sorvane::DataType::ShortDouble;

namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

/// Puts the unit table back after each test (the selection is process-wide).
class UnitTableTest : public ::testing::Test {
protected:
    ~UnitTableTest() override { engine::StaticReset::RunAll(); }
};

struct TextCase {
    int unit;
    double value;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << "unit " << c.unit << ", " << c.value << " -> " << c.text;
}

class ShortDoubleText : public UnitTableTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ShortDoubleText, ScalesByTheChosenTableThenFormatsWithZeroPointHash) {
    ShortDouble::SetUnit(GetParam().unit);
    EXPECT_EQ(ShortDouble(GetParam().value).ToString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Unit0, ShortDoubleText,
    ::testing::Values(TextCase{0, 0, "0"}, TextCase{0, 0.25, "0.3"}, TextCase{0, 0.15, "0.2"}, TextCase{0, 999, "999"},
                      TextCase{0, 1000, "1k"}, TextCase{0, 1500, "1.5k"}, TextCase{0, -1500, "-1.5k"},
                      TextCase{0, 1150, "1.2k"}, TextCase{0, 1250000, "1.3m"}, TextCase{0, 1e9, "1b"},
                      TextCase{0, 1e12, "1t"}, TextCase{0, 1e15, "1aa"}, TextCase{0, 1e18, "1ab"},
                      TextCase{0, 1e90, "1az"}, TextCase{0, 1e93, "1bb"}, TextCase{0, 1e165, "1bz"},
                      TextCase{0, 1e168, "1cc"}, TextCase{0, 1e237, "1cz"}, TextCase{0, 1e240, "1dd"},
                      TextCase{0, 1e305, "100dy"}, TextCase{0, 1e306, "1dz"},
                      // The unit is chosen before rounding.
                      TextCase{0, 999.96, "1000"}, TextCase{0, 999950, "1000k"}, TextCase{0, -999.96, "-1000"},
                      TextCase{0, kMax, "179.8dz"}, TextCase{0, kInf, "Infinity or NaN"},
                      TextCase{0, -kInf, "Infinity or NaN"}, TextCase{0, kNaN, "Infinity or NaN"}));

INSTANTIATE_TEST_SUITE_P(Unit1, ShortDoubleText,
                         ::testing::Values(TextCase{1, 999, "999"}, TextCase{1, 1500, "1.5K"}, TextCase{1, 1e12, "1T"},
                                           TextCase{1, 999e12, "999T"}, TextCase{1, 1e15, "1e15"},
                                           TextCase{1, 2.5e16, "2.5e16"}, TextCase{1, kMax, "1.8e308"},
                                           TextCase{1, kNaN, "Infinity or NaN"}));

INSTANTIATE_TEST_SUITE_P(
    Unit2, ShortDoubleText,
    ::testing::Values(TextCase{2, 1500, "1.5k"}, TextCase{2, 1e15, "1q"}, TextCase{2, 1e18, "1Q"},
                      TextCase{2, 1e21, "1s"}, TextCase{2, 1e39, "1Du"}, TextCase{2, 1e66, "1Ce"},
                      TextCase{2, 2e68, "200Ce"}, TextCase{7, 1e21, "1s"},
                      TextCase{2, 1e70,
                               "10000000000000000000000000000000000000000000000000000000000000000000000(VeryBIG)"}));

TEST_F(UnitTableTest, FormatsAndProvidersApplyToTheScaledNumber) {
    EXPECT_EQ(ShortDouble(1234).ToString("0.00"), "1.23k");
    EXPECT_EQ(ShortDouble(1500).ToString("0.#", engine::Culture::German()), "1,5k");
    EXPECT_EQ(ShortDouble(kInf).ToString("0.#", engine::Culture::Invariant()), "Infinity or NaN");
}

TEST_F(UnitTableTest, AProviderAloneGivesThePlainNumberWithItsOwnSymbols) {
    EXPECT_EQ(ShortDouble(1500).ToString(engine::Culture::Invariant()), "1500");
    EXPECT_EQ(ShortDouble(2.5).ToString(engine::Culture::German()), "2,5");
    EXPECT_EQ(ShortDouble(kInf).ToString(engine::Culture::Invariant()), "Infinity");
    EXPECT_EQ(ShortDouble(-kInf).ToString(engine::Culture::Invariant()), "-Infinity");
    EXPECT_EQ(ShortDouble(kNaN).ToString(engine::Culture::Invariant()), "NaN");
}

TEST_F(UnitTableTest, TheTablesHaveTheirSizesAndEndEntries) {
    const auto& u0 = ShortDouble::Unit0::Units();
    ASSERT_EQ(u0.size(), 120u);
    EXPECT_EQ(u0[5].name, "aa");
    EXPECT_EQ(u0[5].exponent, 15);
    EXPECT_EQ(u0[102].name, "dz");
    EXPECT_EQ(u0[102].exponent, 306);
    EXPECT_EQ(u0[119].name, "eu");
    EXPECT_EQ(u0[119].exponent, 357);
    const auto& u1 = ShortDouble::Unit1::Units();
    ASSERT_EQ(u1.size(), 304u);
    EXPECT_EQ(u1[303].name, "e313");
    EXPECT_EQ(u1[303].exponent, 313);
    ASSERT_EQ(ShortDouble::Unit2::Units().size(), 23u);
    EXPECT_EQ(ShortDouble::Unit2::Units()[22].exponent, 66);
    EXPECT_EQ(ShortDouble::Unit2::Find(1e69).name, "(VeryBIG)");
    EXPECT_EQ(ShortDouble::Unit0::Find(0.001).name, "");
}

struct RoundCase {
    double value;
    double round;
    double floor;
    double ceiling;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.value;
}

class ShortDoubleRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(ShortDoubleRounding, RoundsHalvesToEvenAndFloorsAndCeilings) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(ShortDouble(c.value).Round().Value(), c.round);
    EXPECT_EQ(ShortDouble(c.value).Floor().Value(), c.floor);
    EXPECT_EQ(ShortDouble(c.value).Ceiling().Value(), c.ceiling);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShortDoubleRounding,
    ::testing::Values(RoundCase{0.5, 0, 0, 1}, RoundCase{1.5, 2, 1, 2}, RoundCase{2.5, 2, 2, 3},
                      RoundCase{3.5, 4, 3, 4}, RoundCase{-1.5, -2, -2, -1}, RoundCase{-2.5, -2, -3, -2},
                      RoundCase{2.4, 2, 2, 3}, RoundCase{-2.6, -3, -3, -2},
                      // Where floor(x + 0.5) would round twice.
                      RoundCase{0.49999999999999994, 0, 0, 1},
                      RoundCase{9007199254740991.0, 9007199254740991.0, 9007199254740991.0, 9007199254740991.0}));

TEST(ShortDoubleTest, ComparisonsFollowTheFloatAndAreFalseWithNaN) {
    ShortDouble nan(kNaN), one(1), two(2);
    EXPECT_TRUE(one < two);
    EXPECT_TRUE(two >= two);
    EXPECT_TRUE(one <= 1.0);
    EXPECT_FALSE(nan >= nan);
    EXPECT_FALSE(nan < one);
    EXPECT_FALSE(one > nan);
    EXPECT_EQ(ShortDouble::Max(nan, one).Value(), 1);
    EXPECT_TRUE(std::isnan(ShortDouble::Min(nan, one).Value()));
    EXPECT_EQ(ShortDouble::Max(one, two).Value(), 2);
    EXPECT_EQ(ShortDouble::Min(one, two).Value(), 1);
    EXPECT_EQ(ShortDouble::Clamp(5, 10, 0).Value(), 10);
    EXPECT_EQ(ShortDouble::Clamp(5, 0, 3).Value(), 3);
    EXPECT_EQ(ShortDouble::Clamp(2, 0, 3).Value(), 2);
}

TEST(ShortDoubleTest, CompareToPutsNaNBelowEveryNumberAndEqualsTreatsNaNAsItself) {
    ShortDouble nan(kNaN);
    EXPECT_EQ(nan.CompareTo(ShortDouble(0)), -1);
    EXPECT_EQ(ShortDouble(0).CompareTo(nan), 1);
    EXPECT_EQ(nan.CompareTo(nan), 0);
    EXPECT_EQ(ShortDouble(-1).CompareTo(ShortDouble(-kInf)), 1);
    EXPECT_EQ(ShortDouble(0.0).CompareTo(ShortDouble(-0.0)), 0);
    EXPECT_TRUE(nan.Equals(nan));
    EXPECT_TRUE(ShortDouble(0.0).Equals(ShortDouble(-0.0)));
    EXPECT_FALSE(ShortDouble(1).Equals(ShortDouble(2)));
    EXPECT_EQ(ShortDouble(0.0).GetHashCode(), ShortDouble(-0.0).GetHashCode());
    EXPECT_EQ(nan.GetHashCode(), ShortDouble(-kNaN).GetHashCode());
    EXPECT_NE(ShortDouble(1).GetHashCode(), ShortDouble(2).GetHashCode());
}

TEST(ShortDoubleTest, UntypedEqualsAndCompareToAcceptOnlyTheirOwnKinds) {
    ShortDouble five(5);
    EXPECT_FALSE(five.Equals(std::any{}));
    EXPECT_FALSE(five.Equals(std::any(5.0)));
    EXPECT_TRUE(five.Equals(std::any(ShortDouble(5))));
    EXPECT_TRUE(five.Equals(5.0)); // a plain float converts
    EXPECT_EQ(five.CompareTo(std::any{}), 1);
    EXPECT_EQ(five.CompareTo(std::any(7.0)), -1);
    EXPECT_EQ(five.CompareTo(std::any(5.0)), 0);
    EXPECT_THROW(five.CompareTo(std::any(ShortDouble(5))), engine::ArgumentException);
    EXPECT_THROW(five.CompareTo(std::any(5)), engine::ArgumentException);
}

TEST(ShortDoubleTest, ArithmeticIsThatOfTheFloatWithoutErrors) {
    EXPECT_EQ((ShortDouble(100) + 300.0).Value(), 400);
    EXPECT_EQ((ShortDouble(100) - ShortDouble(300)).Value(), -200);
    EXPECT_EQ((ShortDouble(3) * ShortDouble(1e308)).Value(), kInf);
    EXPECT_EQ((ShortDouble(1) / ShortDouble(0)).Value(), kInf);
    EXPECT_TRUE(std::isnan((ShortDouble(0) / ShortDouble(0)).Value()));
    EXPECT_EQ(ShortDouble(2).Pow(10).Value(), 1024);
    EXPECT_EQ(static_cast<double>(ShortDouble(2.5)), 2.5);
}

TEST(ShortDoubleTest, ConversionsCutAndThresholdAsSpecified) {
    EXPECT_FALSE(ShortDouble(0.3).True());
    EXPECT_FALSE(ShortDouble(static_cast<double>(0.3f)).True());
    EXPECT_TRUE(ShortDouble(std::nextafter(static_cast<double>(0.3f), 1.0)).True());
    EXPECT_TRUE(ShortDouble(2).AsBool(1.5f));
    EXPECT_FALSE(ShortDouble(1.5).AsBool(1.5f));
    EXPECT_EQ(ShortDouble(2.9).AsInt(), 2);
    EXPECT_EQ(ShortDouble(-2.9).AsInt(), -2);
    EXPECT_EQ(ShortDouble(1e20).AsInt(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ShortDouble(-1e20).AsInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ShortDouble(kNaN).AsInt(), 0);
    EXPECT_EQ(ShortDouble(0.1).AsFloat(), 0.1f);
}

} // namespace
