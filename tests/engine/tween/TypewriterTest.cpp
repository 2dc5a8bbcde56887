/*
 * Checks how text is typed out unit by unit, first through the script that turns a count of typed
 * units into a byte length, then through the tween that writes such prefixes to a label over time.
 * The table cases list the expected prefix for each unit count, so the script is judged without a
 * clock. The tween tests step frames instead and read the label's current text and its history of
 * writes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TypewriterScript.h"
#include "tests/engine/tween/TweenFakes.h"

using namespace engine;
using tweentest::FakeText;
using tweentest::TweenTest;

namespace {

using TypewriterTest = TweenTest;

const std::string kGrin = "\xF0\x9F\x98\x80"; // U+1F600, a surrogate pair in UTF-16
const std::string kEAcute = "\xC3\xA9";       // U+00E9, one unit

struct ScriptCase {
    const char* name;
    std::string text;
    bool richText;
    /// The text shown after 0, 1, 2, ... units are typed.
    std::vector<std::string> shown;
};

/// `text` repeated `count` times, run after run.
std::vector<std::string> Runs(std::initializer_list<std::pair<std::string, int>> runs) {
    std::vector<std::string> out;
    for (const auto& [text, count] : runs) {
        out.insert(out.end(), static_cast<size_t>(count), text);
    }
    return out;
}

class TypewriterScriptTest : public ::testing::TestWithParam<ScriptCase> {};

// Units are UTF-16 code units and include those of tags, while the cut is a byte offset into UTF-8
// text. In BoldTags, 9 units long, counts 0 to 2 show nothing, 3 reveals the whole opening tag,
// and 5 to 8 show the same text until 9 completes the closing tag.
TEST_P(TypewriterScriptTest, ShowsWholeCharactersAndTagsOnly) {
    const ScriptCase& c = GetParam();
    TypewriterScript script(c.text, c.richText);
    EXPECT_EQ(script.Units(), Utf16Length(c.text));
    // Counts run from 0 to Units() inclusive, hence the extra entry. A mismatch stops here, before
    // the loop asks for counts beyond the script.
    ASSERT_EQ(c.shown.size(), script.Units() + 1);
    for (size_t units = 0; units < c.shown.size(); ++units) {
        EXPECT_EQ(c.text.substr(0, script.VisibleBytes(units)), c.shown[units]) << units << " units typed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypewriterScriptTest,
    ::testing::Values(
        ScriptCase{"BoldTags",
                   "<b>Hi</b>",
                   true,
                   {"", "", "", "<b>", "<b>H", "<b>Hi", "<b>Hi", "<b>Hi", "<b>Hi", "<b>Hi</b>"}},
        ScriptCase{"PlainTextTypesTagsByCharacter", "<b>H", false, {"", "<", "<b", "<b>", "<b>H"}},
        ScriptCase{"OutsideTheBasicPlane", "a" + kGrin + "b", true, {"", "a", "a", "a" + kGrin, "a" + kGrin + "b"}},
        ScriptCase{"TwoByteCharacter", kEAcute + "!", true, {"", kEAcute, kEAcute + "!"}},
        ScriptCase{"StrayAngleBracket", "1<2", true, {"", "1", "1<", "1<2"}},
        ScriptCase{"EmptyBrackets", "<>", true, {"", "<", "<>"}},
        ScriptCase{"TagWithValue", "<size=2>o" + kEAcute, true,
                   Runs({{"", 8}, {"<size=2>", 1}, {"<size=2>o", 1}, {"<size=2>o" + kEAcute, 1}})}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

/// Whether `text` stops inside a tag (an opened '<' with no '>' after it).
bool EndsInsideATag(const std::string& text) {
    // The last '<' decides. A stray '<' that opens no tag would count as open too, so this suits
    // texts whose brackets belong to tags.
    size_t open = text.rfind('<');
    return open != std::string::npos && text.find('>', open) == std::string::npos;
}

TEST_F(TypewriterTest, ATypewriterTypesTheWholeTextInItsDurationAndNeverShowsATagHalfTyped) {
    auto& label = Make("Bubble").AddComponent<FakeText>();
    label.SetText("old");
    const std::string line = "<b>Hi</b> " + kGrin + "!";
    const float speed = 0.06f;
    size_t units = Utf16Length(line);
    // 10 units up to the space, 2 for the surrogate pair and 1 for the '!', which makes the
    // duration 13 * 0.06 = 0.78 s.
    ASSERT_EQ(units, 13u);
    Tween typing = Tweens::Typewriter(label, line, speed * static_cast<float>(units));
    Frames(46); // 0.78 s is 46.8 frames
    EXPECT_TRUE(typing.IsActive());
    EXPECT_NE(label.text, line);
    Frames(1);
    EXPECT_FALSE(typing.IsActive());
    EXPECT_EQ(label.text, line);

    // Entry 0 is the "old" set above; the tween's own writes start at index 1.
    ASSERT_GE(label.history.size(), 3u);
    EXPECT_EQ(label.history[1], ""); // from empty, whatever the text held
    for (size_t i = 1; i < label.history.size(); ++i) {
        const std::string& shown = label.history[i];
        EXPECT_EQ(line.compare(0, shown.size(), shown), 0) << shown;
        EXPECT_FALSE(EndsInsideATag(shown)) << shown;
        EXPECT_NE(shown, "<b>Hi</b> " + kGrin.substr(0, 2)) << "half a character";
        if (i > 1) {
            EXPECT_NE(shown, label.history[i - 1]) << "unchanged text written again";
        }
    }
}

TEST_F(TypewriterTest, AKilledTypewriterLeavesTheTextWhereItWas) {
    auto& label = Make("Bubble").AddComponent<FakeText>();
    Tweens::Typewriter(label, "abcdefghij", 1).SetEase(Ease::Linear);
    Frames(30);
    // 30 frames are half of the 1 s, and linear easing turns that into 5 of the 10 characters.
    EXPECT_EQ(label.text, "abcde");
    EXPECT_EQ(Tweens::Kill(label), 1);
    // Long enough to run past the tween's end, had it still been going.
    Frames(60);
    EXPECT_EQ(label.text, "abcde");
}

} // namespace
