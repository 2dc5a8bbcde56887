/*
 * Plays the game with different languages and checks the code in use, the stored preference, the
 * shown texts and their fonts. The tests share one helper that compares the texts in the running
 * scene with the tables, and it is repeated after each change of language and after a reboot. One
 * test needs no scene and walks the UI table to find texts or glyphs that are absent. The last two
 * groups cover where the language comes from at start, and a choice made while localization is
 * still held back.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/kit/Kit.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/FontAsset.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontLibrary.h"
#include "framework/variables/BooleanVariable.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/LocalizedText.h"
#include "tests/game/scenario/GameFixture.h"

namespace {

using engine::SystemLanguage;

class LanguageScenarioTest : public gametest::GameTest {
protected:
    std::string Code() { return engine::Localization::Current().SelectedCode(); }
    /// Every shown localised text must be its table's text in `code`, in that language's font.
    void ExpectEveryTextIn(const std::string& code, const std::string& font) {
        auto& localization = engine::Localization::Current();
        // Counts the texts checked, because a scene without localised texts would otherwise pass
        // this loop without a single comparison.
        int seen = 0;
        for (auto* text : Eng().FindObjectsOfType<Dev::Scripts::UI::LocalizedText>()) {
            std::string expected = localization.GetString(text->table, text->key, code);
            // The table text may hold a placeholder for a value. Its three characters are replaced
            // by the argument of the shown text, once, at the first place found.
            if (size_t at = expected.find("{0}"); at != std::string::npos) {
                expected.replace(at, 3, text->argument);
            }
            EXPECT_EQ(text->text->GetText(), expected) << text->GetGameObject().Name();
            // Titles and buttons keep their weight: their font comes with the text, the rest from FontController.
            EXPECT_EQ(text->text->FontName(), text->fontFor ? text->fontFor(code) : font)
                << text->GetGameObject().Name();
            EXPECT_NE(text->text->FontName(), "");
            ++seen;
        }
        EXPECT_GT(seen, 1);
    }
};

TEST_F(LanguageScenarioTest, ChoosingALanguageInTheSettingsChangesEveryTextAtOnceAndIsRemembered) {
    Boot();
    // With the first-play flag cleared, the next start ends in the home scene, whose settings
    // popup holds the language buttons.
    Asset<Sorvane::Variables::BooleanVariable>(content::assets::kFirstPlay).SetValue(false);
    Reboot();
    ASSERT_EQ(Scene(), "HomeScene");
    ExpectEveryTextIn("en", "Font_EN");
    Tap("SettingsButton");
    Eng().RunFor(0.5);
    ExpectEveryTextIn("en", "Font_EN");
    Tap("Language_vi");
    EXPECT_EQ(Code(), "vi");
    ExpectEveryTextIn("vi", "Font_VI");
    Tap("Language_ko");
    ExpectEveryTextIn("ko", "Font_KO");
    // The preference is read before the reboot, so the check after it shows that the stored code
    // is also used.
    EXPECT_EQ(Eng().Prefs().GetString("Language"), "ko");
    Reboot();
    EXPECT_EQ(Code(), "ko");
    ExpectEveryTextIn("ko", "Font_KO");
}

TEST_F(LanguageScenarioTest, EveryStringOfEveryTableHasEveryGlyphInItsLanguagesFont) {
    content::RegisterContent(Eng());
    auto& localization = engine::Localization::Current();
    auto& fonts = Eng().GetService<engine::FontLibrary>();
    const std::pair<const char*, const char*> languages[] = {{"en", "Font_EN"}, {"ko", "Font_KO"},
                                                             {"vi", "Font_VI"}, {"ru", "Font_RU"},
                                                             {"zh", "Font_ZH"}, {"pt-BR", "Font_BR"}};
    EXPECT_TRUE(localization.FindDecomposedTexts().empty());
    const engine::JsonDialogue* table = localization.FindTable(content::assets::kUiTable);
    ASSERT_NE(table, nullptr);
    for (const auto& [code, fontName] : languages) {
        // Each language has two fonts to cover: the one named in the list above and the one the
        // content kit returns for the same code. A glyph lacking in either fails.
        for (const std::string& name : {std::string(fontName), content::kit::FontName(true, code)}) {
            auto* asset = Eng().LoadAsset<engine::FontAsset>(name);
            // Fatal, because the asset is dereferenced on the next line.
            ASSERT_NE(asset, nullptr) << name;
            engine::FontFace& face = fonts.Open(*asset);
            for (const auto& [key, texts] : table->All()) {
                auto it = texts.find(code);
                // Fatal as well, since the iterator is read below. A key without an entry for one
                // of the six codes ends the test here.
                ASSERT_NE(it, texts.end()) << key << " has no " << code << " text";
                EXPECT_FALSE(it->second.empty()) << key << " " << code;
                EXPECT_TRUE(face.MissingCharacters(it->second).empty())
                    << name << ": " << key << " " << code << ": " << it->second;
            }
        }
    }
}

// One start of the game: the system language, the stored choice if there is one, and the code that
// must be in use afterwards.
struct StartCase {
    const char* name;
    SystemLanguage system;
    const char* stored; ///< nullptr: none
    const char* expected;
};
class StartLanguage : public LanguageScenarioTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguage, ComesFromTheStoredChoiceElseTheSystemElseEnglish) {
    const StartCase& c = GetParam();
    // The preference and the system language must both be in place before Boot, which is where the
    // start language is chosen.
    if (c.stored) {
        Eng().Prefs().SetString("Language", c.stored);
    }
    Eng().GetAppInfo().SetSystemLanguageOverride(c.system);
    Boot();
    EXPECT_EQ(Code(), c.expected);
    // An unknown stored code is kept although it is not used: with "fr" stored, the selected code
    // is "en" and the preference still reads "fr". Without a stored choice the preference receives
    // the code that was chosen, for example "vi".
    EXPECT_EQ(Eng().Prefs().GetString("Language"), c.stored ? c.stored : c.expected);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, engine::ToString(c.system)));
    // The line names the requested code, not the one that ended up in use: the "fr" case logs "fr"
    // while "en" stays selected. The count of one also rules out a second choice during the same
    // start.
    EXPECT_EQ(CountLog(std::string("Language set to: ") + (c.stored ? c.stored : c.expected)), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartLanguage,
                         ::testing::Values(StartCase{"Vietnamese", SystemLanguage::Vietnamese, nullptr, "vi"},
                                           StartCase{"German", SystemLanguage::German, nullptr, "en"},
                                           StartCase{"StoredWins", SystemLanguage::Vietnamese, "ru", "ru"},
                                           StartCase{"UnknownStoredKeepsTheLocale", SystemLanguage::Korean, "fr", "en"},
                                           StartCase{"Portuguese", SystemLanguage::Portuguese, nullptr, "pt-BR"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageScenarioTest, AChoiceBeforeThePackageIsReadyWaitsForIt) {
    content::RegisterContent(Eng());
    auto& localization = engine::Localization::Current();
    // Set before the manager exists, so that its request meets a localization that is not ready
    // yet.
    localization.HoldInitialization(true);
    // Inactive, so that its own start does not choose a language as well.
    engine::GameObject& go = engine::GameObject::Create("LanguageManager");
    go.SetActive(false);
    auto& manager = go.AddComponent<Dev::Scripts::Common::LanguageManager>();
    manager.SetLanguage("zh");
    Frames(5);
    // One warning after five frames shows that waiting is not logged again in each frame, and the
    // language has not moved yet.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(Code(), "en");
    localization.HoldInitialization(false);
    Frames(5);
    EXPECT_EQ(Code(), "zh");
    EXPECT_EQ(manager.GetLanguageCode(), "zh");
    // The count covers the whole test, so still one means that applying the delayed choice added
    // no warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

} // namespace
