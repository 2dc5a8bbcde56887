/*
 * Checks the UtilGame helpers for stored settings, connectivity, clock-based checks, label colours
 * and minute arithmetic. The settings tests look at the same data from two sides, through UtilGame
 * and through the raw preference store, so they fix the stored key as well as the returned value.
 * A key is the setting name, a child part where there is one, and the application identifier,
 * joined by underscores. The fixture therefore sets a known identifier before each test body and
 * again after a restart. Clock and culture overrides are set inside the tests and undone by the
 * fixture destructor.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Culture.h"
#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/sdk/Reachability.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/pattern/UtilGame.h"
#include "tests/support/Fixture.h"

using engine::Clock;
using engine::DateTime;
using engine::LogLevel;
using engine::sdk::NetworkReachability;

namespace {

constexpr const char* kAppId = "com.test.glimmora";

class UtilGameTest : public testsupport::EngineTest {
protected:
    UtilGameTest() { Eng().GetAppInfo().SetIdentifier(kAppId); }
    // GoogleTest destroys the fixture even when a failed assertion ends the body early, so the
    // overrides cannot leak into the next test.
    ~UtilGameTest() override {
        Clock::ClearOverride();
        engine::Culture::ResetCurrent();
    }
    engine::PreferenceStore& Store() { return Eng().Prefs(); }
    // The stem already carries the child part and the trailing underscore: "Music_kid_" becomes
    // "Music_kid_com.test.glimmora".
    static std::string Key(const std::string& stem) { return stem + kAppId; }
    /// A restart keeps the identifier, as the installed application would.
    void RestartApp() {
        // The identifier is set after the restart, so that the keys UtilGame builds from then on
        // match Key() again.
        Restart();
        Eng().GetAppInfo().SetIdentifier(kAppId);
    }
};

// --- Keys and flushing -----------------------------------------------------------------------------------

struct WriteCase {
    const char* name;
    std::function<void()> write;
    /// The raw key without the identifier.
    const char* stem;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of raw bytes. It has to stay in the namespace of WriteCase.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class UtilGameWriteTest : public UtilGameTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(UtilGameWriteTest, EverySetterWritesItsKeyAndFlushesOnce) {
    // Flushes are compared with a count taken just before the write, so earlier ones do not
    // matter.
    const int32_t before = Store().FlushCount();
    GetParam().write();
    EXPECT_TRUE(Store().HasKey(Key(GetParam().stem)));
    EXPECT_EQ(Store().FlushCount(), before + 1);
    // Flushed means it survives a restart.
    RestartApp();
    EXPECT_TRUE(Store().HasKey(Key(GetParam().stem)));
}

// Setters that take a child put it in the key, the short ones use the child "none", and
// SetDataDouble leaves the part out. The lambda at the end turns each case name into a test name,
// so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Setters, UtilGameWriteTest,
    ::testing::Values(WriteCase{"SetDataString", [] { UtilGame::SetDataString("Music", "on", "kid"); }, "Music_kid_"},
                      WriteCase{"SetDataInt", [] { UtilGame::SetDataInt("Music", 1, "kid"); }, "Music_kid_"},
                      WriteCase{"SetDataFloat", [] { UtilGame::SetDataFloat("Music", 0.5f, "kid"); }, "Music_kid_"},
                      WriteCase{"SetDataBool", [] { UtilGame::SetDataBool("Music", true, "kid"); }, "Music_kid_"},
                      WriteCase{"SetDataDoubleHasNoChildPart", [] { UtilGame::SetDataDouble("Coin", 2.5); }, "Coin_"},
                      WriteCase{"SetInt", [] { UtilGame::SetInt("Sound", 1); }, "Sound_none_"},
                      WriteCase{"SetFloat", [] { UtilGame::SetFloat("Sound", 1.5f); }, "Sound_none_"},
                      WriteCase{"SetDouble", [] { UtilGame::SetDouble("Sound", 1.5); }, "Sound_none_"},
                      WriteCase{"SetBool", [] { UtilGame::SetBool("Sound", false); }, "Sound_none_"},
                      WriteCase{"SetString", [] { UtilGame::SetString("Sound", "x"); }, "Sound_none_"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UtilGameTest, GettersAndDeletionsNeverFlush) {
    // Both entries go straight into the store, and before the flush count is read, so setting up
    // the test cannot affect the comparison at the end.
    Store().SetInt(Key("A_none_"), 1);
    Store().SetInt(Key("B_kid_"), 1);
    const int32_t before = Store().FlushCount();
    // The returned values are ignored on purpose. The entry is an int, and several getters ask for
    // another kind, which must not cause a flush either.
    UtilGame::GetDataString("A", "none", "");
    UtilGame::GetDataInt("A", 0, "none");
    UtilGame::GetDataFloat("A", 0, "none");
    UtilGame::GetDataDouble("A", 0, "none");
    UtilGame::GetDataBool("A", false, "none");
    UtilGame::GetInt("A", 0);
    UtilGame::GetFloat("A", 0);
    UtilGame::GetDoubleU("A", 0);
    UtilGame::GetBool("A", false);
    UtilGame::GetString("A", "");
    EXPECT_TRUE(UtilGame::isHashkey("A"));
    EXPECT_TRUE(UtilGame::isHashkeyData("B", "kid"));
    // DeleteKey works on the "none" form and DeleteKeyData on the named child. The raw store is
    // asked as well, so the removal does not rest on the isHashkey functions alone.
    UtilGame::DeleteKey("A");
    UtilGame::DeleteKeyData("B", "kid");
    EXPECT_FALSE(Store().HasKey(Key("A_none_")));
    EXPECT_FALSE(Store().HasKey(Key("B_kid_")));
    EXPECT_FALSE(UtilGame::isHashkey("A"));
    EXPECT_FALSE(UtilGame::isHashkeyData("B", "kid"));
    EXPECT_EQ(Store().FlushCount(), before);
}

TEST_F(UtilGameTest, PlayCountWrittenWithChildNoneIsWhatTheNoneFormReads) {
    EXPECT_EQ(UtilGame::GetDataInt("PlayCount", 0, "none"), 0);
    EXPECT_EQ(UtilGame::GetInt("PlayCount", 0), 0);
    UtilGame::SetDataInt("PlayCount", 3, "none");
    EXPECT_EQ(UtilGame::GetDataInt("PlayCount", 0, "none"), 3);
    EXPECT_EQ(UtilGame::GetInt("PlayCount", 0), 3);
    // The default of -1 differs from the written 3, so a wrong key would show up here.
    EXPECT_EQ(Store().GetInt(Key("PlayCount_none_"), -1), 3);
    // Another child is another setting.
    EXPECT_EQ(UtilGame::GetDataInt("PlayCount", 7, "other"), 7);
}

// The identifier is looked up at each call and not remembered. After the change the getter
// searches under the new identifier and returns its default, while the old entry stays in the
// store.
TEST_F(UtilGameTest, TheKeyEndsWithTheApplicationIdentifierOfTheRunningApplication) {
    UtilGame::SetInt("Coin", 5);
    Eng().GetAppInfo().SetIdentifier("com.other.app");
    EXPECT_EQ(UtilGame::GetInt("Coin", -1), -1);
    EXPECT_TRUE(Store().HasKey("Coin_none_" + std::string(kAppId)));
}

// SetDataDouble stores under "Coin_" plus the identifier, with no child part, while the getters
// look for a key that has one. Even an empty child does not lead to that entry.
TEST_F(UtilGameTest, SetDataDoubleIsNotFoundByGetDataDoubleWithAnyChild) {
    UtilGame::SetDataDouble("Coin", 42.5);
    for (const char* child : {"none", "", "Coin"}) {
        EXPECT_EQ(UtilGame::GetDataDouble("Coin", 1.0f, child), 1.0) << "child '" << child << "'";
    }
    EXPECT_EQ(UtilGame::GetDoubleU("Coin", 1.0), 1.0);
    // The matching pair finds it.
    UtilGame::SetDouble("Coin", 42.5);
    EXPECT_EQ(UtilGame::GetDataDouble("Coin", 1.0f, "none"), 42.5);
    EXPECT_EQ(UtilGame::GetDoubleU("Coin", 1.0), 42.5);
}

TEST_F(UtilGameTest, GettersGiveTheDefaultForAnAbsentKeyOrAValueOfAnotherKind) {
    EXPECT_EQ(UtilGame::GetString("S", "dflt"), "dflt");
    EXPECT_EQ(UtilGame::GetFloat("F", 2.5f), 2.5f);
    // The same absent key is read with both defaults, so a getter with a fixed answer could not
    // pass.
    EXPECT_TRUE(UtilGame::GetBool("B", true));
    EXPECT_FALSE(UtilGame::GetBool("B", false));
    // The float default is widened, not re-read as a decimal.
    EXPECT_EQ(UtilGame::GetDataDouble("D", 0.1f, "none"), static_cast<double>(0.1f));
    // First a string that does not parse as a number, then an int under the same key. Both give
    // the default, so a stored 3 is not converted to 3.0.
    Store().SetString(Key("D_none_"), "not a number");
    EXPECT_EQ(UtilGame::GetDoubleU("D", 7.0), 7.0);
    Store().SetInt(Key("D_none_"), 3);
    EXPECT_EQ(UtilGame::GetDoubleU("D", 7.0), 7.0);
}

// --- Bool and double representation ----------------------------------------------------------------------

struct StoredIntCase {
    int32_t stored;
    bool expected;
};

class UtilGameBoolTest : public UtilGameTest, public ::testing::WithParamInterface<StoredIntCase> {};

// Bools are kept as ints. The default passed in is the opposite of the expected result, so a
// getter that missed the entry and fell back to its default would fail.
TEST_P(UtilGameBoolTest, AStoredIntReadsAsTrueWhenNotZero) {
    Store().SetInt(Key("Vibrate_none_"), GetParam().stored);
    EXPECT_EQ(UtilGame::GetBool("Vibrate", !GetParam().expected), GetParam().expected);
    EXPECT_EQ(UtilGame::GetDataBool("Vibrate", !GetParam().expected, "none"), GetParam().expected);
}

// The negative values and 2 separate "not zero" from the narrower tests "equal to one" and
// "greater than zero".
INSTANTIATE_TEST_SUITE_P(Ints, UtilGameBoolTest,
                         ::testing::Values(StoredIntCase{0, false}, StoredIntCase{1, true}, StoredIntCase{2, true},
                                           StoredIntCase{-1, true},
                                           StoredIntCase{std::numeric_limits<int32_t>::min(), true}));

TEST_F(UtilGameTest, BoolsRoundTripThroughARestart) {
    // Both reads below pass the opposite value as default, so only the stored entry can satisfy
    // them.
    UtilGame::SetBool("On", true);
    UtilGame::SetDataBool("Off", false, "kid");
    RestartApp();
    EXPECT_TRUE(UtilGame::GetBool("On", false));
    EXPECT_FALSE(UtilGame::GetDataBool("Off", true, "kid"));
}

class UtilGameDoubleTest : public UtilGameTest, public ::testing::WithParamInterface<double> {};

TEST_P(UtilGameDoubleTest, ADoubleReadsBackBitForBitAfterARestartAndUnderAnotherCulture) {
    const double value = GetParam();
    // Written under a culture with a decimal comma, read under the invariant one.
    engine::Culture::SetCurrent(engine::Culture::German());
    UtilGame::SetDouble("Value", value);
    engine::Culture::ResetCurrent();
    RestartApp();
    const double read = UtilGame::GetDoubleU("Value", -123.0);
    EXPECT_EQ(std::bit_cast<uint64_t>(read), std::bit_cast<uint64_t>(value)) << read << " vs " << value;
    // The second reader must find the same entry, since SetDouble writes under the child "none".
    // The default of -123 is not among the tested values.
    EXPECT_EQ(std::bit_cast<uint64_t>(UtilGame::GetDataDouble("Value", -123.0f, "none")),
              std::bit_cast<uint64_t>(value));
}

// The list covers values that need all 17 significant digits, such as one third, both ends of the
// range, subnormals such as 4.9e-324, the sign of zero, infinities and NaN.
INSTANTIATE_TEST_SUITE_P(Values, UtilGameDoubleTest,
                         ::testing::Values(0.1, 1.0 / 3.0, -0.0, 123456789.123456789, 1e300, 4.9e-324, -2.5e-310,
                                           std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::quiet_NaN()));

// --- Connectivity ----------------------------------------------------------------------------------------

struct ReachCase {
    NetworkReachability reachability;
    bool online;
};

class UtilGameInternetTest : public UtilGameTest, public ::testing::WithParamInterface<ReachCase> {};

// The order of the two calls matters. IsConnectionNetwork runs first and must leave the log empty;
// HasInternet then adds exactly one line when offline. Swapped, the empty check would fail for the
// offline case.
TEST_P(UtilGameInternetTest, OnlyNotReachableIsOfflineAndOnlyHasInternetLogsIt) {
    engine::sdk::Reachability::Current().Set(GetParam().reachability);
    EXPECT_EQ(UtilGame::IsConnectionNetwork(), GetParam().online);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(UtilGame::HasInternet(), GetParam().online);
    EXPECT_EQ(log.Contains(LogLevel::Info, "Error. Check internet connection!"), !GetParam().online);
    EXPECT_EQ(log.Entries().size(), GetParam().online ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(States, UtilGameInternetTest,
                         ::testing::Values(ReachCase{NetworkReachability::NotReachable, false},
                                           ReachCase{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                                           ReachCase{NetworkReachability::ReachableViaLocalAreaNetwork, true}));

// --- Clock-based checks ----------------------------------------------------------------------------------

struct SecondsLeftCase {
    int hours, minutes, seconds;
    // Seconds from the overridden noon to the given time on the same day, negative if that time is
    // past. This is the number that gets logged.
    int diff;
    int expected;
};

class UtilGameSecondsLeftTest : public UtilGameTest, public ::testing::WithParamInterface<SecondsLeftCase> {};

// The result is the difference plus 2 while the time is still ahead, and 0 otherwise. From noon to
// 12:00:10 the log shows 10 and the call returns 12; for 11:59:59 the log shows -1 and the call
// returns 0.
TEST_P(UtilGameSecondsLeftTest, CountsToTodaysTimePlusTwoOrGivesZeroOnceItHasCome) {
    Clock::SetNowOverride(DateTime(2024, 5, 10, 12, 0, 0));
    const auto& c = GetParam();
    EXPECT_EQ(UtilGame::getSecondsLeft(c.hours, c.minutes, c.seconds), c.expected);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "DAY 02: " + std::to_string(c.diff)));
}

// A difference of exactly 0 gives 0 and not 2, and a time already past does not roll over to
// tomorrow. The last case is the longest wait from noon: 43199 + 2 = 43201.
INSTANTIATE_TEST_SUITE_P(Times, UtilGameSecondsLeftTest,
                         ::testing::Values(SecondsLeftCase{12, 0, 10, 10, 12}, SecondsLeftCase{12, 0, 1, 1, 3},
                                           SecondsLeftCase{12, 0, 0, 0, 0}, SecondsLeftCase{11, 59, 59, -1, 0},
                                           SecondsLeftCase{0, 0, 0, -43200, 0},
                                           SecondsLeftCase{23, 59, 59, 43199, 43201}));

TEST_F(UtilGameTest, GetSecondsLeftRejectsATimeOfDayThatDoesNotExist) {
    Clock::SetNowOverride(DateTime(2024, 5, 10, 12, 0, 0));
    // 24 and 60 are the first values beyond the valid hours and minutes. The engine's exception
    // reaches the caller.
    EXPECT_THROW(UtilGame::getSecondsLeft(24, 0, 0), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(UtilGame::getSecondsLeft(12, 60, 0), engine::ArgumentOutOfRangeException);
}

struct CheckedCase {
    const char* text;
    bool expected;
    /// The "DATE: " line, or none.
    const char* dateLine;
};

class UtilGameCheckedTimerTest : public UtilGameTest, public ::testing::WithParamInterface<CheckedCase> {};

// Passed means strictly earlier than the clock, so a time equal to now gives false. The parse line
// is logged for each text, even one that cannot be parsed, and the second "DATE: " line only when
// the result is true.
TEST_P(UtilGameCheckedTimerTest, IsTrueOnceTheWholeDateAndTimeHavePassed) {
    Clock::SetNowOverride(DateTime(2024, 5, 10, 12, 0, 0));
    const auto& c = GetParam();
    EXPECT_EQ(UtilGame::CheckedTimer(c.text), c.expected);
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("DATE : parse: ") + c.text));
    if (c.dateLine) {
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, c.dateLine));
        EXPECT_EQ(log.Entries().size(), 2u);
    } else {
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

// The cases guard against comparing day, month and year one by one. 04/20/2024 has a later day
// than the clock and 12/31/2023 a later day and month, yet both have passed. Text that is not a
// date counts as not passed.
INSTANTIATE_TEST_SUITE_P(Dates, UtilGameCheckedTimerTest,
                         ::testing::Values(CheckedCase{"05/10/2024 08:00:00", true, "DATE: 05/10/2024"},
                                           CheckedCase{"05/10/2024 12:00:00", false, nullptr},
                                           CheckedCase{"05/10/2024 12:00:01", false, nullptr},
                                           CheckedCase{"05/09/2024 23:59:59", true, "DATE: "},
                                           CheckedCase{"04/20/2024 00:00:00", true, "DATE: "},
                                           CheckedCase{"12/31/2023 00:00:00", true, "DATE: "},
                                           CheckedCase{"05/11/2024 00:00:00", false, nullptr},
                                           // Ahead by months but earlier in the month, and a later year.
                                           CheckedCase{"03/01/2025 00:00:00", false, nullptr},
                                           CheckedCase{"01/01/2025 00:00:00", false, nullptr},
                                           CheckedCase{"06/10/2025", false, nullptr},
                                           CheckedCase{"not a date", false, nullptr}, CheckedCase{"", false, nullptr}));

TEST_F(UtilGameTest, CheckedTimerParsesInTheCurrentCulture) {
    Clock::SetNowOverride(DateTime(2024, 5, 10, 12, 0, 0));
    engine::Culture::SetCurrent(engine::Culture::German());
    // Day first, this is 9 May and has passed. Read month first it would be 5 September, and the
    // result would be false.
    EXPECT_TRUE(UtilGame::CheckedTimer("09.05.2024 10:00:00"));
    EXPECT_FALSE(UtilGame::CheckedTimer("10.05.2024 13:00:00"));
    // Read as day.month: 05/10 would be October.
    EXPECT_FALSE(UtilGame::CheckedTimer("05.10.2024 10:00:00"));
}

// --- Text colour -----------------------------------------------------------------------------------------

struct ColorCase {
    const char* text;
    engine::Color expected;
};

class UtilGameColorTest : public UtilGameTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(UtilGameColorTest, SetsTheParsedColourAndKeepsTheOldOneOnAFailedParse) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>("Label");
    auto& label = go.AddComponent<engine::TextLabel>();
    // The starting colour differs from each parsed colour in the table, so a label left alone can
    // be told from one that was set.
    label.SetColor({0.25f, 0.5f, 0.75f, 1});
    UtilGame::SetTextColor(label, GetParam().text);
    const engine::Color got = label.GetColor();
    const engine::Color want = GetParam().expected;
    EXPECT_NEAR(got.r, want.r, 1e-6f);
    EXPECT_NEAR(got.g, want.g, 1e-6f);
    EXPECT_NEAR(got.b, want.b, 1e-6f);
    EXPECT_NEAR(got.a, want.a, 1e-6f);
}

// Must stay equal to the colour the test gives the label at the start, because the failed parses
// expect that colour back.
constexpr engine::Color kUnchanged{0.25f, 0.5f, 0.75f, 1};

// In the short forms each digit is doubled, so the 8 in "#F80" means 0x88, or 136/255, and not
// 128/255. Alpha is 1 unless given: a trailing 40 is 64/255. Parsing fails without the leading #,
// with a digit that is not hexadecimal, or with a wrong number of digits.
INSTANTIATE_TEST_SUITE_P(Texts, UtilGameColorTest,
                         ::testing::Values(ColorCase{"#FF8000", {1, 128 / 255.0f, 0, 1}},
                                           ColorCase{"#ff800040", {1, 128 / 255.0f, 0, 64 / 255.0f}},
                                           ColorCase{"#F80", {1, 0x88 / 255.0f, 0, 1}},
                                           ColorCase{"#F808", {1, 0x88 / 255.0f, 0, 0x88 / 255.0f}},
                                           ColorCase{"#000000", {0, 0, 0, 1}}, ColorCase{"FF8000", kUnchanged},
                                           ColorCase{"#GG8000", kUnchanged}, ColorCase{"#12345", kUnchanged},
                                           ColorCase{"", kUnchanged}, ColorCase{"#", kUnchanged}));

// --- NewTimeNow ------------------------------------------------------------------------------------------

struct NewTimeCase {
    DateTime from;
    float minutes;
    DateTime expected;
};

class UtilGameNewTimeTest : public UtilGameTest, public ::testing::WithParamInterface<NewTimeCase> {};

TEST_P(UtilGameNewTimeTest, AddsWholeMinutesWithCalendarCarries) {
    // The "o" format writes the time down to the tick, so seconds or milliseconds left over in the
    // result would make the texts differ.
    EXPECT_EQ(UtilGame::NewTimeNow(GetParam().from, GetParam().minutes).ToString("o"),
              GetParam().expected.ToString("o"));
}

// The minutes lose their fraction before they are added, and the seconds of the start are dropped:
// 12:50 plus 25.9 is 13:15, and 12:30:45.5 plus 15 is 12:45:00. Carries run through hour, day,
// month and year, including 29 February, and negative minutes borrow from the hour: 12:30 minus 40
// is 11:50.
INSTANTIATE_TEST_SUITE_P(
    Carries, UtilGameNewTimeTest,
    ::testing::Values(NewTimeCase{DateTime(2024, 5, 10, 12, 30, 45, 500), 15, DateTime(2024, 5, 10, 12, 45, 0)},
                      // A minute of 0 is kept, only the seconds go.
                      NewTimeCase{DateTime(2024, 5, 10, 12, 0, 30), 15, DateTime(2024, 5, 10, 12, 0, 0)},
                      NewTimeCase{DateTime(2024, 5, 10, 12, 50, 0), 10, DateTime(2024, 5, 10, 13, 0, 0)},
                      NewTimeCase{DateTime(2024, 5, 10, 12, 50, 0), 25.9f, DateTime(2024, 5, 10, 13, 15, 0)},
                      NewTimeCase{DateTime(2024, 5, 10, 12, 1, 0), 150, DateTime(2024, 5, 10, 14, 31, 0)},
                      NewTimeCase{DateTime(2024, 5, 10, 23, 55, 0), 10, DateTime(2024, 5, 11, 0, 5, 0)},
                      NewTimeCase{DateTime(2024, 2, 29, 23, 59, 0), 1, DateTime(2024, 3, 1, 0, 0, 0)},
                      NewTimeCase{DateTime(2024, 12, 31, 23, 30, 0), 45, DateTime(2025, 1, 1, 0, 15, 0)},
                      NewTimeCase{DateTime(2024, 5, 10, 12, 30, 0), -40, DateTime(2024, 5, 10, 11, 50, 0)}));

} // namespace
