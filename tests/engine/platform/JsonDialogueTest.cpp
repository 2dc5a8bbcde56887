/*
 * Feeds JSON texts to JsonDialogue and checks what its lookups return or which error it throws.
 * The input maps a key to an object of texts by language code. Escapes and malformed inputs run as
 * parameterised tables, one row per case, while lookups, deep nesting and file reading have tests
 * of their own. Malformed text has to end in a FormatException whose message names the cause, and
 * a file that isn't there in an IOException.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonDialogue.h"
#include "tests/support/Fixture.h"

namespace {

using engine::JsonDialogue;

// --- Escapes -----------------------------------------------------------------------------------

struct EscapeCase {
    // Becomes the suffix of the test's name, where GoogleTest accepts letters and digits but no
    // spaces or dashes.
    const char* name;
    const char* literal; // the JSON string literal's content, between the quotes
    const char* text;    // what it reads as, UTF-8
};

// GoogleTest finds this by argument type and uses it in failure output; without it the struct
// would be shown as raw bytes.
void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonDialogueEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonDialogueEscape, ReadsTheStringAsUtf8) {
    // Splices the literal in unchanged, so its backslashes reach the parser: the Solidus row
    // becomes {"k": {"en": "a\/b"}}. The rows are raw strings where the compiler would otherwise
    // consume the escapes first.
    std::string json = std::string(R"({"k": {"en": ")") + GetParam().literal + "\"}}";
    EXPECT_EQ(JsonDialogue::Parse(json).Get("k", "en"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Strings, JsonDialogueEscape,
                         ::testing::Values(EscapeCase{"Plain", "Hello", "Hello"},
                                           EscapeCase{"QuoteAndBackslash", R"(say \"hi\" \\ now)", "say \"hi\" \\ now"},
                                           EscapeCase{"Solidus", R"(a\/b)", "a/b"},
                                           EscapeCase{"ControlEscapes", R"(\b\f\n\r\t)", "\b\f\n\r\t"},
                                           EscapeCase{"TwoByteEscape", R"(caf\u00e9)", "caf\xC3\xA9"},
                                           EscapeCase{"ThreeByteEscape", R"(Ti\u1ebfng)", "Ti\xE1\xBA\xBFng"},
                                           EscapeCase{"UppercaseHex", R"(\u00C9)", "\xC3\x89"},
                                           EscapeCase{"SurrogatePair", R"(\ud83d\ude00!)", "\xF0\x9F\x98\x80!"},
                                           EscapeCase{"RawUtf8", "Xin chào 안녕 Привет", "Xin chào 안녕 Привет"},
                                           EscapeCase{"RichTextTags", "<color=#ff0000>Red</color>",
                                                      "<color=#ff0000>Red</color>"}),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

// --- Lookups -----------------------------------------------------------------------------------

TEST(JsonDialogueTest, LookupFallsBackToEnglishThenToEmptyText) {
    JsonDialogue d = JsonDialogue::Parse(R"({
        "scene_dialogue_0": {"en": "Hello", "vi": "Xin chào"},
        "story_content": {"en": "Once"},
        "no_english": {"ko": "안녕"}
    })");
    // Counts keys, not texts: the input holds four texts under three keys.
    EXPECT_EQ(d.Size(), 3u);
    EXPECT_EQ(d.Get("scene_dialogue_0", "vi"), "Xin chào");
    EXPECT_EQ(d.Get("scene_dialogue_0", "ru"), "Hello");
    EXPECT_EQ(d.Get("story_content", "pt-BR"), "Once");
    EXPECT_EQ(d.Get("no_english", "ko"), "안녕");
    // The fallback goes to English and no further, so a lone Korean text isn't offered to a
    // Vietnamese reader. Get turns the miss into empty text, while Find reports it as null and so
    // can tell a missing text from an empty one.
    EXPECT_EQ(d.Get("no_english", "vi"), "");
    EXPECT_EQ(d.Find("no_english", "vi"), nullptr);
    EXPECT_EQ(d.Get("scene_dialogue_9", "en"), "");
    EXPECT_FALSE(d.Has("scene_dialogue_9"));
}

TEST(JsonDialogueTest, EmptyObjectsAndAByteOrderMarkAreAccepted) {
    EXPECT_TRUE(JsonDialogue::Parse("{}").Empty());
    // The three leading bytes are the UTF-8 byte order mark, which JSON's grammar doesn't include,
    // so the parser has to step over them. A key without any texts still counts as present.
    JsonDialogue d = JsonDialogue::Parse("\xEF\xBB\xBF{\"k\": {}}");
    EXPECT_TRUE(d.Has("k"));
    EXPECT_EQ(d.Get("k", "en"), "");
}

// --- Malformed input ---------------------------------------------------------------------------

struct MalformedCase {
    const char* name;
    const char* json;
    // Compared as a substring, so the rest of the message may change without breaking the test.
    const char* messagePart;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonDialogueMalformed : public ::testing::TestWithParam<MalformedCase> {};

// An exception of another type isn't caught here and fails the test too, so the type is checked as
// well as the message.
TEST_P(JsonDialogueMalformed, ThrowsAFormatErrorThatSaysWhy) {
    try {
        JsonDialogue::Parse(GetParam().json);
        FAIL() << "parsed";
    } catch (const engine::FormatException& e) {
        EXPECT_NE(e.Message().find(GetParam().messagePart), std::string::npos) << e.Message();
    }
}

// Three kinds of fault are covered: broken syntax, valid JSON of the wrong shape, and bad text
// inside a string. A null text is refused and not treated as missing, and a repeated key or
// language is an error, so one text can't silently replace another. In the InvalidUtf8 row, C3
// announces a second byte but 28 isn't a continuation byte.
INSTANTIATE_TEST_SUITE_P(
    Inputs, JsonDialogueMalformed,
    ::testing::Values(MalformedCase{"Empty", "", "parse error"},
                      MalformedCase{"TopLevelArray", R"([{"en": "x"}])", "top level is an array"},
                      MalformedCase{"TopLevelString", R"("text")", "top level is a string"},
                      MalformedCase{"MemberIsText", R"({"k": "Hello"})", "\"k\" holds a string"},
                      MalformedCase{"TextIsNumber", R"({"k": {"en": 1}})", "\"k\" holds a number for \"en\""},
                      MalformedCase{"TextIsNull", R"({"k": {"en": null}})", "null"},
                      MalformedCase{"TextIsObject", R"({"k": {"en": {"x": "y"}}})", "an object for \"en\""},
                      MalformedCase{"TextIsArray", R"({"k": {"en": ["x"]}})", "an array"},
                      MalformedCase{"Unterminated", R"({"k": {"en": "x"})", "parse error"},
                      MalformedCase{"UnterminatedString", R"({"k": {"en": "x}})", "parse error"},
                      MalformedCase{"TrailingContent", R"({} {})", "parse error"},
                      MalformedCase{"TrailingComma", R"({"k": {"en": "x",}})", "parse error"},
                      MalformedCase{"LoneHighSurrogate", R"({"k": {"en": "\ud800"}})", "surrogate"},
                      MalformedCase{"LoneLowSurrogate", R"({"k": {"en": "\udc00"}})", "surrogate"},
                      MalformedCase{"BadEscape", R"({"k": {"en": "\x41"}})", "parse error"},
                      MalformedCase{"ShortUnicodeEscape", R"({"k": {"en": "\u12"}})", "parse error"},
                      MalformedCase{"InvalidUtf8", "{\"k\": {\"en\": \"\xC3\x28\"}}", "UTF-8"},
                      MalformedCase{"RawControlCharacter", "{\"k\": {\"en\": \"a\nb\"}}", "parse error"},
                      MalformedCase{"DuplicateKey", R"({"k": {"en": "a"}, "k": {"en": "b"}})", "duplicate key \"k\""},
                      MalformedCase{"DuplicateLanguage", R"({"k": {"en": "a", "en": "b"}})",
                                    "duplicate language \"en\""}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(JsonDialogueTest, DeeplyNestedInputIsAnErrorNotACrash) {
    // The brackets balance, so the input isn't cut short. With the outer object it is 100001
    // levels deep, enough to exhaust the stack of a parser that recursed once per level.
    std::string deep = "{\"k\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_THROW(JsonDialogue::Parse(deep), engine::FormatException);
}

// --- Files -------------------------------------------------------------------------------------

class JsonDialogueFileTest : public testsupport::EngineTest {};

TEST_F(JsonDialogueFileTest, ReadsAFileAndNamesTheFileInErrors) {
    std::string good = dataDir + "/chapter.json";
    std::string text = R"({"story_detail": {"en": "Detail", "zh": "细节"}})";
    engine::Files::WriteAllBytes(good, std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(JsonDialogue::ReadFile(good).Get("story_detail", "zh"), "细节");

    std::string bad = dataDir + "/broken.json";
    // A lone brace is cut-off JSON. Parse sees just the text, so ReadFile has to supply the file
    // name that the message is checked for.
    engine::Files::WriteAllBytes(bad, {'{'});
    try {
        JsonDialogue::ReadFile(bad);
        FAIL() << "parsed";
    } catch (const engine::FormatException& e) {
        EXPECT_NE(e.Message().find("broken.json"), std::string::npos) << e.Message();
    }
    // A missing file gives a different exception type from a malformed one, so callers can tell
    // the two apart.
    EXPECT_THROW(JsonDialogue::ReadFile(dataDir + "/absent.json"), engine::IOException);
}

} // namespace
