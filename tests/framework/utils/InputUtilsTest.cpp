/*
 * Checks that a screen point counts as over the UI when it hits a graphic on a canvas whose
 * raycaster is enabled.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "framework/utils/InputUtils.h"
#include "tests/engine/ui/UiFixture.h"

using Sorvane::Utils::InputUtils;

namespace {

class InputUtilsTest : public uitest::UiTest {};

TEST_F(InputUtilsTest, IsPointerOverUIWhenAGraphicOfAnyCanvasIsUnderThePoint) {
    EXPECT_FALSE(InputUtils::IsPointerOverUI({50, 50}));
    engine::Canvas& low = MakeCanvas("Low");
    MakeImageAt("Panel", T(low), {0, 0, 100, 100});
    engine::Canvas& high = MakeCanvas("High", 5);
    MakeImageAt("Badge", T(high), {500, 500, 10, 10});

    // The first point lies in Low's 100x100 panel, the second in High's 10x10 badge at (500, 500),
    // and the third in neither, although both canvases exist.
    EXPECT_TRUE(InputUtils::IsPointerOverUI({50, 50}));
    EXPECT_TRUE(InputUtils::IsPointerOverUI({505, 505}));
    EXPECT_FALSE(InputUtils::IsPointerOverUI({300, 300}));
    // A canvas without a raycaster does not count.
    low.GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    EXPECT_FALSE(InputUtils::IsPointerOverUI({50, 50}));
}

} // namespace
