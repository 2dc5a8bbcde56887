/*
 * Checks that a FontController gives its label the font and size of the selected language. The
 * fixture registers one named font per language and builds an inactive label, and the test
 * activates it and then switches locales. The locale is shared state, so the expected values build
 * on the switches before them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/render/FontAsset.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/FontController.h"
#include "game/ui/FontManager.h"
#include "tests/support/Fixture.h"

namespace {

using Dev::Scripts::UI::FontController;
using Dev::Scripts::UI::FontManager;
using engine::GameObject;

class FontControllerTest : public testsupport::EngineTest {
protected:
    // The object is made inactive before its components are added, so the controller is first
    // enabled by the test, when its label, its size and the fonts are in place.
    FontControllerTest() {
        auto& localization = engine::Localization::Current();
        localization.SetAvailableLocales(engine::Localization::DefaultLocales());
        auto& fonts = GameObject::Create("Fonts").AddComponent<FontManager>();
        auto font = [this](const char* name) { return &Eng().CreateAsset<engine::FontAsset>(name); };
        fonts.Font_EN = font("Font_EN");
        fonts.Font_KO = font("Font_KO");
        fonts.Font_VI = font("Font_VI");
        fonts.Font_RU = font("Font_RU");
        fonts.Font_ZH = font("Font_ZH");
        fonts.Font_BR = font("Font_BR");
        GameObject& go = GameObject::Create("Text");
        go.SetActive(false);
        label = &go.AddComponent<engine::TextLabel>();
        label->SetFontSize(42);
        controller = &go.AddComponent<FontController>();
        // The only size set here; the test relies on the others being 0.
        controller->size_KO = 36;
    }
    engine::TextLabel* label = nullptr;
    FontController* controller = nullptr;
};

TEST_F(FontControllerTest, FollowsTheSelectedLanguageWithItsFontAndOwnSize) {
    label->GetGameObject().SetActive(true);
    EXPECT_EQ(label->FontName(), "Font_EN") << "the current locale on enable";
    EXPECT_EQ(label->FontSize(), 42) << "a size of 0 keeps the text's own";
    engine::Localization::Current().SetSelectedLocale("ko");
    EXPECT_EQ(label->FontName(), "Font_KO");
    EXPECT_EQ(label->FontSize(), 36);
    engine::Localization::Current().SetSelectedLocale("pt-BR");
    EXPECT_EQ(label->FontName(), "Font_BR");
    // The 36 is left over from Korean: a language without a size does not bring back the original
    // 42.
    EXPECT_EQ(label->FontSize(), 36) << "only a size that is not 0 changes it";
    controller->CheckUI(engine::Locale{"fr", "French"});
    EXPECT_EQ(label->FontName(), "Font_BR") << "an unknown code changes nothing";
    label->GetGameObject().SetActive(false);
    // Font_RU exists, so a controller still listening would visibly change the name.
    engine::Localization::Current().SetSelectedLocale("ru");
    EXPECT_EQ(label->FontName(), "Font_BR") << "a disabled controller does not listen";
}

} // namespace
