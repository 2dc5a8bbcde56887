/*
 * Checks how a screen's size and safe area reach canvases, and how canvases are placed, scaled,
 * sorted and faded. The screen is shared state read through Screen::Current(), so tests set it
 * first and then compare a canvas's rectangle, scale and world corners with pixel values. Overlay
 * canvases are expected to react to a resize without a frame being run, while tests that move or
 * alter a camera after setup run one before looking. Corners are numbered from the bottom left
 * clockwise: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::Near;

class ScreenTest : public uitest::UiTest {};

TEST_F(ScreenTest, StartsAsAPortraitPhoneWithTheWholeScreenSafe) {
    Screen& screen = Screen::Current();
    EXPECT_EQ(screen.Width(), 1080);
    EXPECT_EQ(screen.Height(), 1920);
    EXPECT_FLOAT_EQ(screen.Dpi(), 480);
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 1080, 1920}));
}

TEST_F(ScreenTest, ResizingResetsTheSafeAreaAndEveryChangeIsAnnounced) {
    Screen& screen = Screen::Current();
    int changes = 0;
    screen.OnChanged().AddListener([&] { ++changes; });

    screen.SetSize(1080, 2400);
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 1080, 2400}));
    // Must come after SetSize, which resets the safe area to the whole screen. The three setters
    // account for the three changes counted below.
    screen.SetSafeArea({0, 90, 1080, 2250});
    screen.SetDpi(0);

    EXPECT_EQ(screen.SafeArea(), (Rect{0, 90, 1080, 2250}));
    EXPECT_FLOAT_EQ(screen.Dpi(), 0);
    EXPECT_EQ(changes, 3);
    // A rejected size must leave the old one in place, which the width check after it confirms.
    EXPECT_THROW(screen.SetSize(0, 100), ArgumentOutOfRangeException);
    EXPECT_EQ(screen.Width(), 1080);
}

TEST_F(ScreenTest, AnchorsTakenFromTheSafeAreaCoverItOnScreen) {
    Screen& screen = Screen::Current();
    screen.SetSize(1080, 2400);
    screen.SetSafeArea({0, 90, 1080, 2250});
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.GetGameObject().AddComponent<CanvasScaler>();
    RectTransform& safe = MakeRect("Safe", &T(canvas));
    Rect area = screen.SafeArea();
    // Anchors are fractions of the parent, here the whole screen: 90 / 2400 = 0.0375 at the bottom
    // and (90 + 2250) / 2400 = 0.975 at the top.
    safe.SetAnchorMin({area.x / 1080.0f, area.y / 2400.0f});
    safe.SetAnchorMax({area.xMax() / 1080.0f, area.yMax() / 2400.0f});
    // With no size beyond its anchors the rectangle is exactly the box between them, so its
    // corners can be compared with the safe area.
    safe.SetSizeDelta({0, 0});

    EXPECT_TRUE(Near(safe.AnchorMin(), {0, 0.0375f}));
    EXPECT_TRUE(Near(safe.AnchorMax(), {1, 0.975f}));
    Vector3 corners[4];
    safe.GetWorldCorners(corners);
    EXPECT_TRUE(Near(RectMath::WorldToScreenPoint(nullptr, corners[0]), {0, 90}));
    EXPECT_TRUE(Near(RectMath::WorldToScreenPoint(nullptr, corners[2]), {1080, 2340}));
}

struct ScalerCase {
    int width, height;
    float match;
    float scale;
    Vector2 canvasSize;
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter, so it
// has to stay in the same namespace as ScalerCase.
void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " match " << c.match;
}

// The fixture already brings in testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class CanvasScalerTable : public uitest::UiTest, public ::testing::WithParamInterface<ScalerCase> {};

// Match 0 scales by width and 1 by height, against a 1080 x 1920 reference. At 1080 x 2400 with
// match 1 the scale is 2400 / 1920 = 1.25, so the canvas is 1080 / 1.25 = 864 by 1920 units.
TEST_P(CanvasScalerTable, SizesTheRootCanvasToTheScreenAtTheBlendedScale) {
    const ScalerCase& c = GetParam();
    Screen::Current().SetSize(c.width, c.height);
    Canvas& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.GetGameObject().AddComponent<CanvasScaler>();
    scaler.SetMatchWidthOrHeight(c.match);

    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    EXPECT_TRUE(Near(RectOf(canvas).GetRect().size(), c.canvasSize, 0.05f));
    // Whatever the scale, the root canvas covers the screen pixel for pixel.
    Vector3 corners[4];
    RectOf(canvas).GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[0], {0, 0, 0}, 0.01f));
    EXPECT_TRUE(Near(corners[2], {static_cast<float>(c.width), static_cast<float>(c.height), 0}, 0.01f));
}

// The last case pins down the blend in between. The ratios are 0.5 for width and 1 for height, and
// the expected scale is their geometric mean, sqrt(0.5) = 0.7071, not the average 0.75. The canvas
// is then 540 / 0.7071 = 763.675 units wide. Screens in the reference's own proportions give the
// same scale for every match and could not tell the two apart.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTable,
                         ::testing::Values(ScalerCase{1080, 1920, 0, 1, {1080, 1920}},
                                           ScalerCase{1080, 2400, 0, 1, {1080, 2400}},
                                           ScalerCase{1080, 2400, 1, 1.25f, {864, 1920}},
                                           ScalerCase{1440, 1920, 0, 4.0f / 3.0f, {1080, 1440}},
                                           ScalerCase{1440, 1920, 1, 1, {1440, 1920}},
                                           ScalerCase{2160, 3840, 0.5f, 2, {1080, 1920}},
                                           ScalerCase{540, 1920, 0.5f, 0.70710678f, {763.675f, 2715.290f}}));

class CanvasTest : public uitest::UiTest {};

TEST_F(CanvasTest, ARootCanvasFollowsTheScreenAtOnce) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.GetGameObject().AddComponent<CanvasScaler>();
    ASSERT_TRUE(Near(RectOf(canvas).GetRect().size(), {1080, 1920}));

    Screen::Current().SetSize(2160, 3840);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
    EXPECT_TRUE(Near(RectOf(canvas).GetRect().size(), {1080, 1920}));
    // The position is the centre of the screen in pixels, so it doubles with the screen although
    // the canvas keeps its size in units.
    EXPECT_TRUE(Near(RectOf(canvas).Position(), {1080, 1920, 0}));

    // Without an active scaler one canvas unit is one pixel again.
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
    EXPECT_TRUE(Near(RectOf(canvas).GetRect().size(), {2160, 3840}));
}

TEST_F(CanvasTest, ACameraCanvasFacesItsCameraAndFillsItsView) {
    GameObject& camObject = GameObject::Create("Camera");
    camObject.GetTransform().SetPosition({3, 4, -10});
    auto& camera = camObject.AddComponent<Camera>();
    camera.SetOrthographicSize(5);
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(20);

    EXPECT_EQ(canvas.EventCamera(), &camera);
    EXPECT_FALSE(canvas.DrawsAsOverlay());
    // The plane lies 20 ahead of the camera's z of -10, hence z = 10.
    EXPECT_TRUE(Near(RectOf(canvas).Position(), {3, 4, 10}));
    // The view is 2 * 5 = 10 world units high and is shared out over the canvas's 1920 units.
    EXPECT_NEAR(RectOf(canvas).LossyScale().x, 10.0f / 1920.0f, 1e-6f);
    Vector3 corners[4];
    RectOf(canvas).GetWorldCorners(corners);
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(corners[0]), {0, 0, 20}, 0.01f));
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(corners[2]), {1080, 1920, 20}, 0.01f));

    // Perspective: the canvas grows with its distance so that it still fills the view.
    camera.SetOrthographic(false);
    // At distance 20 the view is now 2 * 20 * tan 30, about 23.1 units high instead of 10, so the
    // canvas must be rescaled to reach the corners. The other two corners are checked this time.
    camera.SetFieldOfView(60);
    Frames();
    RectOf(canvas).GetWorldCorners(corners);
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(corners[1]), {0, 1920, 20}, 0.05f));
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(corners[3]), {1080, 0, 20}, 0.05f));
}

TEST_F(CanvasTest, ACameraCanvasFollowsItsCameraEachFrame) {
    GameObject& camObject = GameObject::Create("Camera");
    auto& camera = camObject.AddComponent<Camera>();
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);

    camObject.GetTransform().SetPosition({50, 0, 0});
    Frames();
    // The camera stays at z = 0, so the 100 is the plane distance a canvas has when none is set.
    EXPECT_TRUE(Near(RectOf(canvas).Position(), {50, 0, 100}));
}

TEST_F(CanvasTest, ACameraCanvasWithoutACameraActsAsAnOverlay) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_TRUE(canvas.DrawsAsOverlay());
    EXPECT_EQ(canvas.EventCamera(), nullptr);
    // The centre of the screen in pixels, just where an overlay canvas sits.
    EXPECT_TRUE(Near(RectOf(canvas).Position(), {540, 960, 0}));
}

TEST_F(CanvasTest, AWorldCanvasKeepsItsAuthoredPlacementAndUsesTheMainCamera) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.SetRenderMode(Canvas::RenderMode::WorldSpace);
    RectOf(canvas).SetSizeDelta({4, 2});
    RectOf(canvas).SetPosition({1, 2, 3});
    // The frame gives the canvas an opportunity to refit itself, which in world space must not
    // overwrite the size and position set above.
    Frames();
    EXPECT_TRUE(Near(RectOf(canvas).Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(RectOf(canvas).GetRect().size(), {4, 2}));
    // Pointers reach it through the main camera until it has one of its own.
    EXPECT_FALSE(canvas.DrawsAsOverlay());
    EXPECT_EQ(canvas.EventCamera(), nullptr);
    auto& main = GameObject::Create("Main").AddComponent<Camera>();
    main.SetMain(true);
    EXPECT_EQ(canvas.EventCamera(), &main);
}

TEST_F(CanvasTest, NestedCanvasesInheritTheSortingOrderUnlessTheyOverrideIt) {
    Canvas& root = MakeCanvas("Root", 5);
    RectTransform& inner = MakeRectAt("Inner", T(root), {10, 10, 100, 100});
    auto& nested = inner.GetGameObject().AddComponent<Canvas>();
    nested.SetSortingOrder(9);

    EXPECT_TRUE(root.IsRootCanvas());
    EXPECT_FALSE(nested.IsRootCanvas());
    EXPECT_EQ(&nested.RootCanvas(), &root);
    // The nested canvas's own order, 9, is stored but has no effect until it overrides sorting;
    // before that the root's 5 applies.
    EXPECT_EQ(nested.EffectiveSortingOrder(), 5);
    nested.SetOverrideSorting(true);
    EXPECT_EQ(nested.EffectiveSortingOrder(), 9);
    // A nested canvas is laid out like any rectangle, not stretched over the screen.
    Frames();
    EXPECT_TRUE(Near(inner.GetRect().size(), {100, 100}));
    // Disabling the root makes the nested canvas a root.
    root.SetEnabled(false);
    // Being a root depends on enabled canvases above it, not merely on the place in the hierarchy.
    EXPECT_TRUE(nested.IsRootCanvas());
}

TEST_F(CanvasTest, GroupAlphasMultiplyDownUntilAGroupIgnoresItsParents) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& outer = canvas.GetGameObject().AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    RectTransform& middle = MakeRect("Middle", &T(canvas));
    auto& inner = middle.GetGameObject().AddComponent<CanvasGroup>();
    inner.SetAlpha(0.5f);
    SpriteImage& image = MakeImageAt("Image", middle, {0, 0, 10, 10});
    image.SetColor({1, 1, 1, 0.8f});

    // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(image.DrawColor().a, 0.2f);
    inner.SetIgnoreParentGroups(true);
    // The outer group drops out, leaving the inner one: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(image.DrawColor().a, 0.4f);
    inner.SetIgnoreParentGroups(false);
    inner.SetEnabled(false);
    // The same 0.4 for the opposite reason: the disabled inner group no longer counts, and the
    // outer one applies again because ignoring was switched off first.
    EXPECT_FLOAT_EQ(image.DrawColor().a, 0.4f);
    // Group alpha affects the drawn colour alone; the colour set on the image is left as it was.
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.8f);
}

} // namespace
