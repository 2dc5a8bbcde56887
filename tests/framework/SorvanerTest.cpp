#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/base/Exception.h"
#include "framework/data_type/ShortDouble.h"
#include "framework/debug_utils/Sorvaner.h"
#include "tests/support/Fixture.h"

using engine::LogLevel;
using Sorvane::DebugUtils::Sorvaner;

namespace {

struct LogCase {
    const char* name;
    /// Writes through the information-level operation when true, else the error-level one.
    std::function<void(bool info)> write;
    const char* text;
};

void PrintTo(const LogCase& c, std::ostream* os) {
    *os << c.name;
}

class SorvanerTest : public testsupport::EngineTest, public ::testing::WithParamInterface<std::tuple<LogCase, bool>> {};

TEST_P(SorvanerTest, WritesOneLineAtTheOperationsLevel) {
    auto [c, info] = GetParam();
    c.write(info);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, c.text);
    EXPECT_EQ(log.Entries()[0].level, info ? LogLevel::Info : LogLevel::Error);
}

/// The join and format operations, each at either level.
template <class... Ts> std::function<void(bool)> Join(Ts... values) {
    return [=](bool info) { info ? Sorvaner::Log(values...) : Sorvaner::LogError(values...); };
}
template <class F, class... Ts> std::function<void(bool)> Format(F format, Ts... values) {
    return
        [=](bool info) { info ? Sorvaner::LogFormat(format, values...) : Sorvaner::LogErrorFormat(format, values...); };
}

const char* const kNull = nullptr;

INSTANTIATE_TEST_SUITE_P(
    Cases, SorvanerTest,
    ::testing::Combine(
        ::testing::Values(LogCase{"NoValuesWriteAnEmptyLine", Join(), ""},
                          LogCase{"ValuesAreJoinedWithCommaSpace", Join("a", 1, 2.5, true), "a, 1, 2.5, True"},
                          LogCase{"ANullAfterTextIsAnEmptyItem", Join("a", nullptr, "b"), "a, , b"},
                          LogCase{"LeadingNullsAddNothing", Join(kNull, nullptr, "a"), "a"},
                          LogCase{"LeadingEmptyTextAddsNoSeparator", Join("", std::string("a")), "a"},
                          LogCase{"TrailingEmptyTextKeepsItsSeparator", Join("a", ""), "a, "},
                          LogCase{"BracesInAValueStayLiteral", Join("{0} and {1}"), "{0} and {1}"},
                          LogCase{"ValuesUseTheirOwnText", Join(Sorvane::DataType::ShortDouble(1500)), "1.5k"},
                          LogCase{"FormatPlacesTheValues", Format("Saving {0} error {1:0.0}", "data.dat", 2.25),
                                  "Saving data.dat error 2.3"},
                          LogCase{"AnEmptyFormatWritesTheFirstValue", Format("", "x", "y"), "x"},
                          LogCase{"ANullFormatWritesTheFirstValue", Format(kNull, 42), "42"},
                          LogCase{"BracesInAFormattedValueStayLiteral", Format("{0}", "{1}"), "{1}"},
                          LogCase{"EscapedBracesInTheFormatAreSingle", Format("{{ Id = {0} }}", 3), "{ Id = 3 }"}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Info" : "_Error");
    });

using SorvanerFormatTest = testsupport::EngineTest;

TEST_F(SorvanerFormatTest, AFormatThatDoesNotFitTheValuesFailsBeforeWriting) {
    EXPECT_THROW(Sorvaner::LogFormat("{0} {1}", "only one"), engine::FormatException);
    EXPECT_THROW(Sorvaner::LogErrorFormat("{0", 1), engine::FormatException);
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
