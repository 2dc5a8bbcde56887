/*
 * Loads the kit sheet scene once per language and checks that each active, non-empty label fits
 * its rectangle and has a glyph for every character. The scene name is the sheet's base name, a
 * dot and the language code, and the helper sweeps whatever labels exist two frames after the
 * load. If an environment variable names a directory, the same run also writes one PNG per
 * language.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/scenes/KitSheet.h"
#include "engine/render/LabelRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextBlock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/Fixture.h"

namespace {

class KitSheetTest : public testsupport::EngineTest {
protected:
    /// Every shown text of the sheet fits its rectangle and is drawn from its language's own face.
    void ExpectEveryTextInItsBox(const std::string& code) {
        auto& labels = Eng().GetService<engine::LabelRenderer>();
        int checked = 0;
        for (engine::TextLabel* label : Eng().FindObjectsOfType<engine::TextLabel>()) {
            if (label->GetText().empty() || !label->IsActiveAndEnabled()) {
                continue;
            }
            const engine::Rect rect = label->GetRectTransform()->GetRect();
            const engine::TextBlock& block = labels.Layout(*label);
            const std::string where = code + " " + label->GetGameObject().Name() + " '" + label->GetText() + "'";
            // One unit of slack: a 100 wide rectangle accepts a block of 101 but not one of 101.5.
            EXPECT_LE(block.Size().x, rect.width + 1) << where;
            EXPECT_LE(block.Size().y, rect.height + 1) << where;
            EXPECT_TRUE(block.MissingCharacters().empty()) << where;
            ++checked;
        }
        // Without a minimum, a scene that built no labels would pass, since the loop would check
        // nothing.
        EXPECT_GT(checked, 20) << code;
    }
};

TEST_F(KitSheetTest, EveryLanguageBuildsAndDraws) {
    content::RegisterContent(Eng());
    engine::SceneRenderer& renderer = Eng().GetService<engine::SceneRenderer>();
    const char* out = std::getenv("GLIMMORA_KIT_SHEET_DIR");
    for (const std::string& code : content::KitSheetLanguages()) {
        Eng().LoadScene(std::string(content::kKitSheetScene) + "." + code);
        Frames(2);
        ExpectEveryTextInItsBox(code);
        if (out) {
            engine::PngWriter().WriteFile(std::string(out) + "/kit-" + code + ".png",
                                          renderer.Frame().ReadPixels(engine::RectInt{0, 0, 1080, 1920}));
        }
    }
}

} // namespace
