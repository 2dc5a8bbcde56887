/*
 * Builds small scenes of world sprites, canvases and images, draws them into a 1080 x 1920 frame
 * and compares areas of it with expected colours. Rectangles are x, y, width, height in pixels
 * from the bottom left corner, so overlaps can be worked out by adding. The ordering and group
 * cases carry a function that rearranges a ready scene before it is drawn, with the colour or
 * alpha that must result. The capture tests render a second camera into a target of their own, and
 * the cover cases compare the screen with a full camera render of the same scene.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/SliderFill.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextureImage.h"
#include "tests/engine/render/scene/SceneFixture.h"

namespace {

using namespace engine;
using namespace scenetest;

// Expected colour of one blend over an opaque pixel, rounded once to the nearest level: 255 over 0
// at 0.5 gives 127.5, so 128. The result is opaque whatever the alphas of the inputs, which are
// not read.
Color32 Mix(Color32 over, Color32 under, float alpha) {
    auto ch = [alpha](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a * alpha + b * (1 - alpha))); };
    return {ch(over.r, under.r), ch(over.g, under.g), ch(over.b, under.b), 255};
}

// At 100 pixels to the world unit the frame is 10.8 x 19.2 units, so with the camera at the origin
// its bottom left corner is world (-5.4, -9.6). The sprite's pivot is {0, 0}, which puts its own
// corner there.
class CanvasDrawTest : public SceneTest {
protected:
    /// A red sprite covering frame pixels (0, 0)..(400, 400) in the world.
    void WorldSprite() { AddSprite("World", WholeSprite(SolidTexture(400, 400, kRed), {0, 0}), {-5.4f, -9.6f, 0}); }
};

TEST_F(CanvasDrawTest, OverlaysDrawAboveCameraCanvasesWhichDrawAboveTheWorld) {
    WorldSprite();
    // The sorting orders run against the expected result: the camera canvas has 10 and the overlay
    // -5. If order were compared before render mode, green would hide the blue square.
    Canvas& cameraCanvas = MakeCanvas("CameraCanvas", Canvas::RenderMode::ScreenSpaceCamera, 10);
    MakeGraphicAt("Green", cameraCanvas.GetTransform(), {100, 100, 200, 200}, kGreen);
    Canvas& overlay = MakeCanvas("Overlay", Canvas::RenderMode::ScreenSpaceOverlay, -5);
    MakeGraphicAt("Blue", overlay.GetTransform(), {150, 150, 100, 100}, kBlue);
    const RenderTarget& frame = Draw();

    EXPECT_TRUE(AreaIs(frame, {0, 0, 100, 100}, kRed));
    // Green spans 100 to 300 and blue 150 to 250 on both axes, so this strip is the part of green
    // left of the overlay.
    EXPECT_TRUE(AreaIs(frame, {100, 100, 50, 200}, kGreen)) << "the camera canvas lies over the world sprite";
    EXPECT_TRUE(CoversExactly(frame, {150, 150, 100, 100}, kBlue)) << "the overlay is above whatever its order";
    EXPECT_TRUE(AreaIs(frame, {350, 350, 50, 50}, kRed));
    // Sprite pixels run from 0 to 399, so (400, 400) is the first one diagonally outside.
    EXPECT_EQ(Pixel(400, 400), kBackground);
}

// One way of arranging two overlapping canvases, and the colour that must end up on top.
struct OrderCase {
    // Also becomes the test's name suffix, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // Runs after both canvases have their images and before the first draw.
    std::function<void(Canvas& first, Canvas& second)> arrange;
    Color32 top;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}
class CanvasOrder : public CanvasDrawTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(CanvasOrder, OrderMatchesWhatPointerRaysHitFirst) {
    // Both are overlays; "first" (red) is made first, "second" (blue) later; their images overlap.
    Canvas& first = MakeCanvas("First");
    MakeGraphicAt("Red", first.GetTransform(), {100, 100, 100, 100}, kRed);
    Canvas& second = MakeCanvas("Second");
    MakeGraphicAt("Blue", second.GetTransform(), {100, 100, 100, 100}, kBlue);
    // Both images fill the same rectangle, so its colour alone tells which canvas was drawn last.
    GetParam().arrange(first, second);
    EXPECT_TRUE(AreaIs(Draw(), {100, 100, 100, 100}, GetParam().top));
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, CanvasOrder,
    ::testing::Values(OrderCase{"TheRootMadeLaterIsAboveAtEqualOrder", [](Canvas&, Canvas&) {}, kBlue},
                      OrderCase{"AHigherSortingOrderIsAbove", [](Canvas& a, Canvas&) { a.SetSortingOrder(2); }, kRed},
                      OrderCase{"ACameraCanvasIsBelowAnOverlayOfLowerOrder",
                                [](Canvas&, Canvas& b) {
                                    // Order 50 would win among overlays; the change of render mode
                                    // alone has to put blue underneath.
                                    b.SetWorldCamera(Camera::Main());
                                    b.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
                                    b.SetSortingOrder(50);
                                },
                                kRed},
                      OrderCase{"ANestedCanvasFollowsItsParentsOrder",
                                [](Canvas& a, Canvas& b) {
                                    // The second root sorts below the first, so blue can only come
                                    // out on top by taking its place from the root it is moved
                                    // into.
                                    a.SetSortingOrder(3);
                                    // The lookup depends on the name the test body gives the
                                    // image; renaming it there would make this dereference null.
                                    b.SetSortingOrder(2);
                                    // The blue image moves into a canvas nested in the red one's root, drawn after it.
                                    Transform& image = *b.GetTransform().Find("Blue");
                                    image.SetParent(&a.GetTransform(), true);
                                    image.GetGameObject().AddComponent<Canvas>();
                                },
                                kBlue},
                      OrderCase{"ANestedCanvasOverridingItsOrderDrawsByItsOwn",
                                [](Canvas& a, Canvas& b) {
                                    a.SetSortingOrder(3);
                                    b.SetSortingOrder(2);
                                    Transform& image = *b.GetTransform().Find("Blue");
                                    image.SetParent(&a.GetTransform(), true);
                                    Canvas& nested = image.GetGameObject().AddComponent<Canvas>();
                                    // The hierarchy is that of the previous case, where blue wins.
                                    // With the override on, its own order 1 is compared with the
                                    // red root's 3, and it falls below.
                                    nested.SetOverrideSorting(true);
                                    nested.SetSortingOrder(1);
                                },
                                kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasDrawTest, WithinACanvasLaterSiblingsAndChildrenDrawAbove) {
    Canvas& canvas = MakeCanvas("Canvas");
    // Back covers 0 to 300, Child 50 to 150 and Front 100 to 200 on both axes. Child and Front
    // overlap in 100 to 150, the square whose colour depends on the sibling order.
    SpriteImage& back = MakeGraphicAt("Back", canvas.GetTransform(), {0, 0, 300, 300}, kRed);
    MakeGraphicAt("Child", back.GetTransform(), {50, 50, 100, 100}, kGreen);
    MakeGraphicAt("Front", canvas.GetTransform(), {100, 100, 100, 100}, kBlue);
    Draw();
    EXPECT_TRUE(AreaIs(renderer->Frame(), {50, 50, 50, 50}, kGreen));
    EXPECT_TRUE(AreaIs(renderer->Frame(), {100, 100, 100, 100}, kBlue));
    // Back takes its child along: green now wins the square at 100 to 150, and Back's own red
    // covers the rest of Front, 150 to 200.
    back.GetTransform().SetAsLastSibling();
    Draw();
    EXPECT_TRUE(AreaIs(renderer->Frame(), {100, 100, 50, 50}, kGreen));
    EXPECT_TRUE(AreaIs(renderer->Frame(), {150, 150, 50, 50}, kRed));
}

struct GroupCase {
    const char* name;
    // Gets the two nested full-screen rectangles, which start without groups, and the white image
    // inside the inner one.
    std::function<void(GameObject& outer, GameObject& inner, SpriteImage& image)> arrange;
    // The opacity the image must end up with: the product of the group alphas that count and the
    // image's own.
    float alpha;
};
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}
class CanvasGroupAlpha : public CanvasDrawTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupAlpha, GroupAlphasMultiplyIntoTheGraphicsBelow) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& outer = MakeRectAt("Outer", canvas.GetTransform(), {0, 0, 1080, 1920}).GetGameObject();
    GameObject& inner = MakeRectAt("Inner", outer.GetTransform(), {0, 0, 1080, 1920}).GetGameObject();
    SpriteImage& image = MakeGraphicAt("Image", inner.GetTransform(), {100, 100, 50, 50}, kWhite);
    GetParam().arrange(outer, inner, image);
    // The tolerance of 2 levels leaves room for alphas being rounded on the way, which Mix does
    // not imitate.
    EXPECT_TRUE(AreaIs(Draw(), {100, 100, 50, 50}, Mix(kWhite, kBackground, GetParam().alpha), 2));
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CanvasGroupAlpha,
    ::testing::Values(
        GroupCase{"OneGroup",
                  [](GameObject& o, GameObject&, SpriteImage&) { o.AddComponent<CanvasGroup>().SetAlpha(0.5f); }, 0.5f},
        GroupCase{"NestedGroupsMultiply",
                  [](GameObject& o, GameObject& i, SpriteImage&) {
                      // Two different alphas would not be needed to tell the rules apart: taking
                      // the smaller or the nearest would give 0.5, only the product gives 0.25.
                      o.AddComponent<CanvasGroup>().SetAlpha(0.5f);
                      i.AddComponent<CanvasGroup>().SetAlpha(0.5f);
                  },
                  0.25f},
        GroupCase{"TheImagesOwnAlphaToo",
                  [](GameObject& o, GameObject&, SpriteImage& image) {
                      o.AddComponent<CanvasGroup>().SetAlpha(0.5f);
                      image.SetColor({1, 1, 1, 0.5f});
                  },
                  0.25f},
        GroupCase{"AGroupIgnoringItsParentsStandsAlone",
                  [](GameObject& o, GameObject& i, SpriteImage&) {
                      // Multiplying would give 0.2 * 0.5 = 0.1; ignoring the outer group leaves
                      // 0.5.
                      o.AddComponent<CanvasGroup>().SetAlpha(0.2f);
                      auto& g = i.AddComponent<CanvasGroup>();
                      g.SetAlpha(0.5f);
                      g.SetIgnoreParentGroups(true);
                  },
                  0.5f},
        GroupCase{"ADisabledGroupDoesNothing",
                  [](GameObject& o, GameObject&, SpriteImage&) {
                      auto& g = o.AddComponent<CanvasGroup>();
                      g.SetAlpha(0.1f);
                      g.SetEnabled(false);
                  },
                  1.0f},
        GroupCase{"AGroupAboveTheCanvasCounts",
                  [](GameObject& o, GameObject&, SpriteImage&) {
                      // The holder has no canvas of its own, so the group lies outside the canvas
                      // hierarchy and must still be found when walking up from the image.
                      GameObject& holder = GameObject::Create("Holder");
                      holder.AddComponent<CanvasGroup>().SetAlpha(0.5f);
                      Canvas& canvas = *o.GetComponentInParent<Canvas>();
                      canvas.GetTransform().SetParent(&holder.GetTransform(), false);
                  },
                  0.5f},
        GroupCase{"AnInvisibleGroupHidesAll",
                  [](GameObject& o, GameObject&, SpriteImage&) { o.AddComponent<CanvasGroup>().SetAlpha(0); }, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasDrawTest, RectMasksClipTheirSubtrees) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& viewport = MakeRectAt("Viewport", canvas.GetTransform(), {100, 100, 100, 100});
    viewport.GetGameObject().AddComponent<RectMask>();
    // In frame pixels this is 50 to 350, past the viewport's 100 to 200 on all four sides, so each
    // edge of the mask has something to cut.
    MakeGraphicAt("Content", viewport, {-50, -50, 300, 300}, kRed);
    // Lies at 150 to 250, half outside the viewport. Only 150 to 200 is inside both masks; if the
    // inner mask replaced the outer one, green would run on to 250.
    RectTransform& inner = MakeRectAt("Inner", viewport, {50, 50, 100, 100});
    inner.GetGameObject().AddComponent<RectMask>();
    MakeGraphicAt("Deep", inner, {-100, -100, 400, 400}, kGreen);
    MakeGraphicAt("Outside", canvas.GetTransform(), {300, 300, 50, 50}, kBlue);
    const RenderTarget& frame = Draw();
    EXPECT_TRUE(AreaIs(frame, {100, 100, 50, 100}, kRed));
    EXPECT_TRUE(AreaIs(frame, {100, 100, 100, 50}, kRed));
    EXPECT_TRUE(AreaIs(frame, {150, 150, 50, 50}, kGreen)) << "nested masks intersect";
    // These three pixels lie just outside the left, right and top edges of the viewport, where the
    // unclipped content would show.
    EXPECT_EQ(Pixel(99, 150), kBackground);
    EXPECT_EQ(Pixel(200, 150), kBackground);
    EXPECT_EQ(Pixel(150, 200), kBackground);
    EXPECT_TRUE(CoversExactly(frame, {300, 300, 50, 50}, kBlue)) << "a graphic beside the mask is not clipped";
}

TEST_F(CanvasDrawTest, ImagesStretchTheirSpriteToTheRectangleAndGreyOnRequest) {
    Canvas& canvas = MakeCanvas("Canvas");
    // Each of the 10 texel columns becomes 20 pixels wide, so red meets blue at x = 200. Linear
    // filtering would mix them between the texel centres at 190 and 210, which is why the checks
    // stop short of the seam.
    Sprite& halves = WholeSprite(HalvesTexture(10, 10, kRed, kBlue));
    SpriteImage& image = MakeGraphicAt("Image", canvas.GetTransform(), {100, 100, 200, 50});
    image.SetSprite(&halves);
    SpriteImage& plain = MakeGraphicAt("Plain", canvas.GetTransform(), {400, 100, 30, 40}, kGreen);
    Draw();
    EXPECT_TRUE(AreaIs(renderer->Frame(), {100, 100, 90, 50}, kRed));
    EXPECT_TRUE(AreaIs(renderer->Frame(), {210, 100, 90, 50}, kBlue));
    EXPECT_EQ(Pixel(99, 120), kBackground);
    EXPECT_EQ(Pixel(300, 120), kBackground);
    EXPECT_TRUE(CoversExactly(renderer->Frame(), {400, 100, 30, 40}, kGreen)) << "no sprite: a plain rectangle";

    // Full red gives 0.3 * 255 = 76.5, rounded to 77, and full blue 0.11 * 255 = 28.05, rounded to
    // 28.
    image.SetMaterial(MaterialVariant::Grayscale);
    image.SetColor({1, 1, 1, 1});
    plain.SetEnabled(false);
    Draw();
    // 0.3 red, 0.11 blue: the game's grey weights.
    EXPECT_TRUE(AreaIs(renderer->Frame(), {100, 100, 90, 50}, {77, 77, 77, 255}));
    EXPECT_TRUE(AreaIs(renderer->Frame(), {210, 100, 90, 50}, {28, 28, 28, 255}));
    EXPECT_TRUE(AreaIs(renderer->Frame(), {400, 100, 30, 40}, kBackground));
}

TEST_F(CanvasDrawTest, TextureImagesShowTheirUvRectangle) {
    Canvas& canvas = MakeCanvas("Canvas");
    Texture& texture = HalvesTexture(8, 4, kRed, kBlue);
    auto& picture = MakeGraphicAt<TextureImage>("Picture", canvas.GetTransform(), {100, 100, 80, 40});
    picture.SetTexture(&texture);
    // Starts at half the width and is half as wide, so only the blue half may show, with no red
    // bleeding in at the left edge.
    picture.SetUvRect({0.5f, 0, 0.5f, 1});
    EXPECT_TRUE(CoversExactly(Draw(), {100, 100, 80, 40}, kBlue));
    // Without a texture the rectangle is filled with the plain colour.
    picture.SetTexture(nullptr);
    picture.SetColor(kGreen.ToColor());
    EXPECT_TRUE(CoversExactly(Draw(), {100, 100, 80, 40}, kGreen));
}

TEST_F(CanvasDrawTest, ASliderFillCoversThePartItsValueFills) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& bar = MakeRectAt("Bar", canvas.GetTransform(), {100, 100, 200, 20});
    // The slider sits on the bar and the fill on its child; no call here joins them, so the
    // hierarchy has to.
    Slider& slider = bar.GetGameObject().AddComponent<Slider>();
    SpriteImage& fill = MakeGraphicAt("Fill", bar, {0, 0, 200, 20}, kRed);
    SliderFill& part = fill.GetGameObject().AddComponent<SliderFill>();
    slider.SetValue(0.25f);
    EXPECT_TRUE(CoversExactly(Draw(), {100, 100, 50, 20}, kRed));
    slider.SetValue(1);
    EXPECT_TRUE(CoversExactly(Draw(), {100, 100, 200, 20}, kRed));
    slider.SetValue(0.5f);
    // The filled part now ends at the right edge: half of 200 pixels is 100, from x = 200 to 300.
    part.SetDirection(SliderFill::Direction::RightToLeft);
    EXPECT_TRUE(CoversExactly(Draw(), {200, 100, 100, 20}, kRed));
    slider.SetValue(0);
    EXPECT_TRUE(AreaIs(Draw(), {100, 100, 200, 20}, kBackground));
}

TEST_F(CanvasDrawTest, ACameraRenderTakesItsCameraCanvasesButNoOverlay) {
    auto& go = GameObject::Create("CaptureCamera");
    // Far from the origin on purpose for the check: the canvas must follow its camera and still
    // land at the same target pixels.
    go.GetTransform().SetPosition({50, 0, 0});
    Camera& capture = go.AddComponent<Camera>();
    capture.SetOrthographicSize(9.6f);
    Canvas& captured = MakeCanvas("Captured", Canvas::RenderMode::ScreenSpaceCamera);
    captured.SetWorldCamera(&capture);
    MakeGraphicAt("Green", captured.GetTransform(), {100, 600, 200, 100}, kGreen);
    Canvas& overlay = MakeCanvas("Overlay");
    // Shares its corner with the green image, so an overlay drawn into the capture would spoil the
    // green area.
    MakeGraphicAt("Blue", overlay.GetTransform(), {100, 600, 50, 50}, kBlue);
    Frames(1);

    RenderTarget target(1080, 1920);
    capture.SetTargetTexture(&target);
    capture.Render();
    // The target is a local that dies with the test body, before the fixture is torn down, so the
    // camera must let go of it first.
    capture.SetTargetTexture(nullptr);
    EXPECT_TRUE(CoversExactly(target, {100, 600, 200, 100}, kGreen));
    const Image crop = target.ReadPixels(Rect(0, 580, 1080, 1080));
    // The crop starts at row 580, so its row 20 is target row 600, the first green one, and row 19
    // is the empty row below.
    EXPECT_EQ(crop.GetPixel(100, 20), kGreen);
    EXPECT_EQ(crop.GetPixel(100, 19), Color32(0, 0, 0, 255));
}

} // namespace

namespace {

TEST_F(CanvasDrawTest, WorldCanvasesDrawThroughEveryCameraThatRendersTheWorld) {
    // A 200 x 100 world canvas at world (1, 1), one canvas unit per hundredth of a world unit.
    Canvas& world = MakeCanvas("World", Canvas::RenderMode::WorldSpace);
    auto& rt = dynamic_cast<RectTransform&>(world.GetTransform());
    rt.SetSizeDelta({200, 100});
    // With the pivot in the corner, the position set next is that of the bottom left corner. World
    // (1, 1) is 100 pixels right of and above the frame's centre (540, 960), hence (640, 1060).
    rt.SetPivot({0, 0});
    rt.SetPosition({1, 1, 0});
    rt.SetLocalScale({0.01f, 0.01f, 0.01f});
    MakeGraphicAt("Green", rt, {0, 0, 200, 100}, kGreen);

    auto& go = GameObject::Create("CaptureCamera");
    // Two units further left, this camera sees the canvas 200 pixels further right, at 840 instead
    // of 640.
    go.GetTransform().SetPosition({-2, 0, 0});
    Camera& capture = go.AddComponent<Camera>();
    capture.SetOrthographicSize(9.6f);
    EXPECT_TRUE(CoversExactly(Draw(), {640, 1060, 200, 100}, kGreen)) << "on the screen, through the main camera";

    RenderTarget target(1080, 1920);
    capture.SetTargetTexture(&target);
    capture.Render();
    capture.SetTargetTexture(nullptr);
    EXPECT_TRUE(CoversExactly(target, {840, 1060, 200, 100}, kGreen)) << "in the capture, through its own camera";
}

} // namespace

namespace {

using namespace engine;
using namespace scenetest;

// ---- A picture over the screen hides what is under it ----------------------------------------------------

struct CoverCase {
    const char* name;
    Rect placement;       // the picture's rectangle, before its scale about the centre
    float scale;          // as a snapshot zooming in
    float angle;          // degrees
    float alpha;          // of its colour
    bool seeThroughTexel; // one transparent texel in the picture
};

void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class CoverTest : public SceneTest, public ::testing::WithParamInterface<CoverCase> {};

// The screen drawn with what a cover hides left out must be the one drawn in full: the camera's own render
// (which leaves nothing out) of the same scene. The screen starts stale, so a pixel left undrawn shows.
TEST_P(CoverTest, TheScreenIsTheOneDrawnInFull) {
    const CoverCase& c = GetParam();
    AddSprite("World", WholeSprite(SolidTexture(400, 400, kRed), {0, 0}), {-5.4f, -9.6f, 0});
    // An overlay would not do here: a camera's own render leaves overlays out, so the reference
    // picture would lack both images.
    Canvas& canvas = MakeCanvas("Canvas", Canvas::RenderMode::ScreenSpaceCamera);
    // Translucent, so its pixels depend on what was drawn beneath them and a stale one shows
    // through.
    MakeGraphicAt("Under", canvas.GetTransform(), {100, 1500, 600, 300}, Color32{0, 200, 0, 160});
    Image art(48, 48, PixelFormat::Rgba32);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // A gradient gives neighbouring texels different colours, so a shifted or wrongly
            // scaled picture is noticed. The largest value is 47 * 5 = 235, which fits a byte.
            art.SetPixel(x, y, {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 5), 120, 255});
        }
    }
    if (c.seeThroughTexel) {
        // At scale 10 a texel is 100 pixels wide, so this hole falls on the screen, at x = 740 to
        // 840 for the placement used, and what lies behind it must be drawn.
        art.SetPixel(26, 30, {0, 0, 0, 0});
    }
    auto& texture = Eng().CreateAsset<Texture>("Shot");
    texture.SetPixels(std::move(art));
    SpriteImage& shot = MakeGraphicAt("Shot", canvas.GetTransform(), c.placement);
    shot.SetSprite(&WholeSprite(texture));
    shot.SetColor({1, 1, 1, c.alpha});
    RectTransform& rt = *shot.GetRectTransform();
    // Scale and rotation act about the pivot. Since the anchored position places the pivot, it is
    // then set to the rectangle's centre, (540, 716) for {300, 476, 480, 480}.
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition(c.placement.center());
    rt.SetLocalScale({c.scale, c.scale, 1});
    rt.SetLocalEulerAngles({0, 0, c.angle});
    Frames(1);

    // Automatic drawing stops before the frame is filled with magenta, so that the one RenderFrame
    // below is all that draws over it.
    renderer->SetAutoRender(false);
    renderer->Frame().Clear(Color32{255, 0, 255, 255});
    renderer->RenderFrame();
    RenderTarget full(1080, 1920);
    renderer->RenderCamera(*camera, full);
    const Image& drawn = renderer->Frame().Pixels();
    // Comparing all 8,294,400 bytes at once settles the usual case quickly. The loop after it runs
    // on a mismatch, to name the first differing pixel; ASSERT_EQ leaves the test there instead of
    // reporting up to two million.
    if (std::memcmp(drawn.Data(), full.Pixels().Data(), static_cast<size_t>(1080) * 1920 * 4) == 0) {
        return;
    }
    for (int y = 0; y < 1920; ++y) {
        for (int x = 0; x < 1080; ++x) {
            ASSERT_EQ(Pixel(x, y), full.GetPixel(x, y)) << c.name << " at " << x << ", " << y;
        }
    }
}

// Scaled about its centre, Whole spans -1860 to 2940 by -1684 to 3116 and hides everything.
// BandsAboveAndBelow hides rows 220 to 1660, FromTheBottomEdge those below 1280, and
// FromTheLeftEdge the columns below 500 at full height. NarrowerThanTheScreen spans 12 to 1068,
// leaving 12 pixels free on either side. SeeThroughTexel, Translucent and Turned keep the
// placement of Whole and change one property each: a hole, an alpha just under 1, and an angle of
// one degree.
INSTANTIATE_TEST_SUITE_P(Pictures, CoverTest,
                         ::testing::Values(CoverCase{"Whole", {300, 476, 480, 480}, 10, 0, 1, false},
                                           CoverCase{"BandsAboveAndBelow", {300, 700, 480, 480}, 3, 0, 1, false},
                                           CoverCase{"FromTheBottomEdge", {300, 200, 480, 480}, 3.5f, 0, 1, false},
                                           CoverCase{"FromTheLeftEdge", {-100, 460, 400, 1000}, 2, 0, 1, false},
                                           CoverCase{"SeeThroughTexel", {300, 476, 480, 480}, 10, 0, 1, true},
                                           CoverCase{"Translucent", {300, 476, 480, 480}, 10, 0, 0.99f, false},
                                           CoverCase{"Turned", {300, 476, 480, 480}, 10, 1, 1, false},
                                           CoverCase{"NarrowerThanTheScreen", {300, 476, 480, 480}, 2.2f, 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
