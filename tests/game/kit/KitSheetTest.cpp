#include <cstdlib>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/scenes/KitSheet.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SceneRenderer.h"
#include "tests/support/Fixture.h"

namespace {

class KitSheetTest : public testsupport::EngineTest {};

TEST_F(KitSheetTest, EveryLanguageBuildsAndDraws) {
    content::RegisterContent(Eng());
    engine::SceneRenderer& renderer = Eng().GetService<engine::SceneRenderer>();
    const char* out = std::getenv("GLIMMORA_KIT_SHEET_DIR");
    for (const std::string& code : content::KitSheetLanguages()) {
        Eng().LoadScene(std::string(content::kKitSheetScene) + "." + code);
        Frames(2);
        if (out) {
            engine::PngWriter().WriteFile(std::string(out) + "/kit-" + code + ".png",
                                          renderer.Frame().ReadPixels(engine::RectInt{0, 0, 1080, 1920}));
        }
    }
}

} // namespace
