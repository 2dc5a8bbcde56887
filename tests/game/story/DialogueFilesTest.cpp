/*
 * Checks a chapter's dialogue file first as data and then as laid-out text. KeysOf turns the
 * chapter number into the keys the file must hold, and both tests walk those keys across the codes
 * in kLanguages. The first test compares the raw strings; the second opens the font chosen for a
 * language and measures each string in the box it is shown in. The chapter number is the test
 * parameter, so a failure names its chapter.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/story/StoryChapters.h"
#include "engine/base/Format.h"
#include "engine/platform/JsonDialogue.h"
#include "engine/platform/LocalizationText.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "tests/support/Fixture.h"

namespace {

const char* const kLanguages[] = {"en", "ko", "vi", "ru", "zh", "pt-BR"};

/// The speech lines each chapter's script says (Parts' speaker tables), then the two writing-page texts.
std::vector<std::string> KeysOf(int chapter) {
    // Indexed by chapter with no bounds check, so raising the chapter count needs a new entry
    // here. Chapter 4 has 6 lines, which gives scene_dialogue_0 to scene_dialogue_5 and, with the
    // two page texts, eight keys.
    static const int lines[] = {8, 8, 8, 7, 6, 7, 5, 6, 6, 7, 8};
    std::vector<std::string> keys;
    for (int i = 0; i < lines[chapter]; ++i) {
        keys.push_back("scene_dialogue_" + std::to_string(i));
    }
    keys.push_back("story_content");
    keys.push_back("story_detail");
    return keys;
}

class DialogueFiles : public testsupport::EngineTest, public ::testing::WithParamInterface<int> {
protected:
    engine::FontFace& FaceFor(const std::string& code) {
        const auto request = engine::FontLibrary::FamilyForLanguage(code);
        auto location = fonts.Find(request.family, request.language);
        EXPECT_TRUE(location) << request.family;
        return fonts.Open(*location);
    }
    engine::FontLibrary fonts;
};

TEST_P(DialogueFiles, EveryKeyTheScriptNamesHasAStoryLineInAllSixLanguages) {
    const engine::JsonDialogue file = engine::JsonDialogue::ReadFile(content::story::DialoguePath(GetParam()));
    for (const std::string& key : KeysOf(GetParam())) {
        ASSERT_TRUE(file.Has(key)) << key;
        std::set<std::string> distinct;
        for (const char* code : kLanguages) {
            const std::string* text = file.Find(key, code);
            // Must be an ASSERT: the pointer is dereferenced by the checks that follow.
            ASSERT_NE(text, nullptr) << key << " " << code;
            EXPECT_FALSE(text->empty()) << key << " " << code;
            EXPECT_TRUE(engine::LocalizationText::IsPrecomposed(*text)) << key << " " << code << " is not NFC";
            EXPECT_EQ(engine::TextLayout::PlainText(*text).find('<'), std::string::npos)
                << key << " " << code << ": a tag that would be typed out";
            distinct.insert(*text);
        }
        // The set drops duplicates, so two languages sharing one text leave 5 entries instead of 6
        // and fail, even if the wording is the same on purpose.
        EXPECT_EQ(distinct.size(), std::size(kLanguages)) << key << ": a language left untranslated";
    }
}

TEST_P(DialogueFiles, EveryLineRendersInItsLanguagesFontAndFitsItsBubble) {
    const engine::JsonDialogue file = engine::JsonDialogue::ReadFile(content::story::DialoguePath(GetParam()));
    for (const char* code : kLanguages) {
        engine::FontFace& face = FaceFor(code);
        for (const std::string& key : KeysOf(GetParam())) {
            const std::string text = file.Get(key, code);
            engine::TextSettings settings;
            // The speech bubble's text box, or the writing page's detail box.
            const bool page = key.rfind("story_", 0) == 0;
            settings.rect = page ? engine::Rect{0, 0, 680, 230} : engine::Rect{0, 0, 392, 184};
            settings.fontSize = page ? 42 : 40;
            // The last argument is worked out from the nominal size before the assignment: 33.6
            // for the page's 42, 32 for the bubble's 40. The layout below then uses the size that
            // comes back.
            settings.fontSize = engine::TextLayout::FittedFontSize(face, text, settings, settings.fontSize * 0.8f);
            const engine::TextBlock block = engine::TextLayout::Layout(face, text, settings);
            EXPECT_TRUE(block.MissingCharacters().empty()) << key << " " << code << " misses a glyph";
            EXPECT_LE(block.Size().y, settings.rect.height) << key << " " << code << " overflows its box";
            if (std::string(code) == "zh") {
                for (const engine::TextLine& line : block.Lines()) {
                    for (const char* closing : {"\xEF\xBC\x8C", "\xE3\x80\x82", "\xEF\xBC\x81", "\xEF\xBC\x9F"}) {
                        // rfind with position 0 can match only at the start of the line, so it
                        // yields 0 for a line that begins with the mark and npos otherwise.
                        EXPECT_NE(line.text.rfind(closing, 0), 0u)
                            << key << ": a line of \"" << text << "\" starts with closing punctuation";
                    }
                }
            }
        }
    }
}

// The end of Range is exclusive, so the chapters run from 0 to kChapterCount - 1.
INSTANTIATE_TEST_SUITE_P(Chapters, DialogueFiles, ::testing::Range(0, content::story::kChapterCount),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param); });

} // namespace
