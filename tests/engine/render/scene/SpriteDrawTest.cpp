/*
 * Checks where sprite renderers put their pixels, how tint, flips and parent transforms change
 * them, which sprite ends on top, and how a camera renders into a target of its own. Most tests
 * add sprites around the world origin, draw a frame and compare areas with positions worked out at
 * 100 pixels per unit from frame pixel (540, 960). Groups of similar cases are tables: a struct
 * holds input and expected result, a parameterized fixture runs one test body over them, and each
 * case's name becomes part of the test's name.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/SortingLayers.h"
#include "tests/engine/render/scene/SceneFixture.h"

namespace {

using namespace engine;
using namespace scenetest;

class SpriteDrawTest : public SceneTest {};

// ---- Placement -------------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    Vector2 pivot;
    Vector3 position;
    RectInt pixels; // what a 20 x 10 sprite covers
};
// GoogleTest finds this by the argument's type and prints the case's name in messages instead of
// its raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already descends from a GoogleTest class, so it adds only the parameter interface;
// TestWithParam would bring in a second Test base.
class SpritePlacement : public SpriteDrawTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SpritePlacement, ThePivotSitsAtTheObjectsPositionAtOneHundredPixelsPerUnit) {
    const PlacementCase& c = GetParam();
    AddSprite("S", WholeSprite(SolidTexture(20, 10, kRed), c.pivot), c.position);
    EXPECT_TRUE(CoversExactly(Draw(), c.pixels, kRed));
}

// The lower-left pixel is 540 + 100 * x - 20 * pivot.x and 960 + 100 * y - 10 * pivot.y.
// MovedAndDeep gives 540 + 150 = 690 and 960 - 200 = 760; its depth of 7 changes nothing under an
// orthographic camera. The names must be unique and free of spaces, since they end up in test
// names.
INSTANTIATE_TEST_SUITE_P(Pivots, SpritePlacement,
                         ::testing::Values(PlacementCase{"CentreAtOrigin", {0.5f, 0.5f}, {0, 0, 0}, {530, 955, 20, 10}},
                                           PlacementCase{"LowerLeftPivot", {0, 0}, {0, 0, 0}, {540, 960, 20, 10}},
                                           PlacementCase{"UpperRightPivot", {1, 1}, {0, 0, 0}, {520, 950, 20, 10}},
                                           PlacementCase{"MovedAndDeep", {0, 0}, {1.5f, -2, 7}, {690, 760, 20, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteDrawTest, TheBackgroundColourFillsTheFrameAndTheSameSceneDrawsTheSameBytes) {
    AddSprite("S", WholeSprite(SolidTexture(20, 10, kRed)), {0.3f, 0.1f, 0});
    // A copy, because the second Draw() below replaces the frame it is compared with.
    const Image first = Draw().Pixels();
    EXPECT_TRUE(AreaIs(renderer->Frame(), {0, 0, 100, 100}, kBackground));
    EXPECT_TRUE(AreaIs(renderer->Frame(), {1000, 1800, 80, 120}, kBackground));
    EXPECT_EQ(Draw().Pixels(), first);
    // Two calls of Draw() make exactly two renders, whether the step or the fixture started them.
    EXPECT_EQ(renderer->FramesRendered(), 2);
}

struct BackdropCase {
    const char* name;
    bool seeThroughTexel;
    float tintAlpha;
    Vector3 position;
    // This corner tells the cases apart: a see-through texel, a tint or a shift each lets the
    // background through here.
    Color32 corner; // frame pixel (0, 0)
};
void PrintTo(const BackdropCase& c, std::ostream* os) {
    *os << c.name;
}
class SpriteBackdrop : public SpriteDrawTest, public ::testing::WithParamInterface<BackdropCase> {};

// A screen-filling picture at the bottom makes the background clear needless only when it hides all of it.
TEST_P(SpriteBackdrop, TheBackgroundShowsWhereTheBottomPictureLetsItThrough) {
    const BackdropCase& c = GetParam();
    Image pixels(1080, 1920, PixelFormat::Rgba32);
    pixels.Fill(kRed);
    if (c.seeThroughTexel) {
        // An empty colour has alpha 0, so this single texel makes the picture no longer opaque.
        pixels.SetPixel(0, 0, {});
    }
    auto& texture = Eng().CreateAsset<Texture>("Backdrop");
    texture.SetPixels(std::move(pixels));
    AddSprite("Backdrop", WholeSprite(texture), c.position).SetColor({1, 1, 1, c.tintAlpha});
    // A later sibling is drawn above, so the blue square must show in every case, whatever happens
    // to the clear.
    AddSprite("Above", WholeSprite(SolidTexture(10, 10, kBlue)));
    const RenderTarget& frame = Draw();
    EXPECT_EQ(frame.GetPixel(0, 0), c.corner);
    EXPECT_TRUE(AreaIs(frame, {535, 955, 10, 10}, kBlue));
}

// The 1080 x 1920 picture centred at the origin covers the frame exactly. HalfTint mixes red and
// background: (255 + 20) / 2 rounds to 138, then 30 / 2 = 15 and 40 / 2 = 20. APixelShort moves it
// right by 0.01 * 100 = 1 pixel, which bares column 0.
INSTANTIATE_TEST_SUITE_P(Backdrops, SpriteBackdrop,
                         ::testing::Values(BackdropCase{"Opaque", false, 1, {}, kRed},
                                           BackdropCase{"SeeThroughTexel", true, 1, {}, kBackground},
                                           BackdropCase{"HalfTint", false, 0.5f, {}, {138, 15, 20, 255}},
                                           BackdropCase{"APixelShort", false, 1, {0.01f, 0, 0}, kBackground}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteDrawTest, ParentScaleAndRotationCarryToTheSprite) {
    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetLocalScale({2, 3, 1});
    AddSprite("S", WholeSprite(SolidTexture(20, 10, kRed)), {}, &parent.GetTransform());
    // Scaled about its centre, 20 x 10 becomes 40 x 30, reaching 20 pixels to each side of column
    // 540 and 15 up and down from row 960.
    EXPECT_TRUE(CoversExactly(Draw(), {520, 945, 40, 30}, kRed));

    // A quarter turn counter-clockwise stands the 40 x 30 box up; the left (red) half of a two-colour picture
    // goes to the bottom.
    parent.GetTransform().SetLocalScale({1, 1, 1});
    // With the scale back at 1 the picture stands 10 wide and 20 high, over columns 535 to 544 and
    // rows 950 to 969. The plain red sprite turns along and lies hidden under the two-coloured one
    // added after it.
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    SpriteRenderer& halves =
        AddSprite("H", WholeSprite(HalvesTexture(20, 10, kRed, kBlue)), {}, &parent.GetTransform());
    Draw();
    EXPECT_TRUE(AreaIs(renderer->Frame(), {535, 950, 10, 10}, kRed));
    EXPECT_TRUE(AreaIs(renderer->Frame(), {535, 960, 10, 10}, kBlue));
    EXPECT_EQ(Pixel(534, 955), kBackground);
    EXPECT_EQ(Pixel(545, 955), kBackground);

    // Other turns are drawn too: turned by 45 degrees, the 20 x 10 box covers a point above its old top edge and
    // leaves one inside its old left end.
    halves.SetEnabled(false);
    // Only the red sprite is left. Pixel (543, 968) is (3.5, 8.5) from the centre, which turned
    // back by 45 degrees is about (8.5, 3.5), inside the half size of 10 x 5. Pixel (530, 960)
    // turns back to about (-6.4, 7.1), above the box.
    parent.GetTransform().SetLocalEulerAngles({0, 0, 45});
    Draw();
    EXPECT_EQ(Pixel(543, 968), kRed);
    EXPECT_EQ(Pixel(530, 960), kBackground);
}

TEST_F(SpriteDrawTest, TheColourTintsAndFadesThePicture) {
    SpriteRenderer& r = AddSprite("S", WholeSprite(SolidTexture(10, 10, kWhite)));
    r.SetColor({1, 0.5f, 0, 1});
    // Half of 255 is 127.5, hence the tolerance of 1 for either rounding.
    EXPECT_TRUE(AreaIs(Draw(), {535, 955, 10, 10}, {255, 128, 0, 255}, 1));

    r.SetColor({1, 1, 1, 0.5f});
    // Half of white over the background.
    const Color32 mixed{static_cast<uint8_t>((255 + kBackground.r) / 2),
                        static_cast<uint8_t>((255 + kBackground.g) / 2),
                        static_cast<uint8_t>((255 + kBackground.b) / 2), 255};
    // The integer divisions above round down, to 137 for red, so the wider tolerance leaves room
    // for the blend's own rounding.
    EXPECT_TRUE(AreaIs(Draw(), {535, 955, 10, 10}, mixed, 2));

    r.SetColor({1, 1, 1, 0});
    EXPECT_TRUE(AreaIs(Draw(), {535, 955, 10, 10}, kBackground));
}

struct FlipCase {
    const char* name;
    bool flipX, flipY;
    RectInt red, blue;
    // Lower-left corner and size; the size stays positive when the picture is mirrored.
    Rect bounds; // world units
};
void PrintTo(const FlipCase& c, std::ostream* os) {
    *os << c.name;
}
class SpriteFlip : public SpriteDrawTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlip, FlipsMirrorThePictureAroundThePivot) {
    const FlipCase& c = GetParam();
    // Pivot at the lower-left corner, so a mirror moves the picture to the other side of the origin.
    SpriteRenderer& r = AddSprite("S", WholeSprite(HalvesTexture(20, 10, kRed, kBlue), {0, 0}));
    r.SetFlipX(c.flipX);
    r.SetFlipY(c.flipY);
    Draw();
    // Mirrored in x the picture spans columns 520 to 539, and the red half, nearest the pivot,
    // takes 530 to 539. Checking each half on its own catches a picture that moved without being
    // mirrored.
    EXPECT_TRUE(CoversExactly(renderer->Frame(), c.red, kRed));
    EXPECT_TRUE(CoversExactly(renderer->Frame(), c.blue, kBlue));
    const Rect b = r.WorldBounds();
    EXPECT_NEAR(b.x, c.bounds.x, 1e-5f);
    EXPECT_NEAR(b.y, c.bounds.y, 1e-5f);
    EXPECT_NEAR(b.width, c.bounds.width, 1e-5f);
    EXPECT_NEAR(b.height, c.bounds.height, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Flips, SpriteFlip,
    ::testing::Values(FlipCase{"None", false, false, {540, 960, 10, 10}, {550, 960, 10, 10}, {0, 0, 0.2f, 0.1f}},
                      FlipCase{"X", true, false, {530, 960, 10, 10}, {520, 960, 10, 10}, {-0.2f, 0, 0.2f, 0.1f}},
                      FlipCase{"Y", false, true, {540, 950, 10, 10}, {550, 950, 10, 10}, {0, -0.1f, 0.2f, 0.1f}},
                      FlipCase{"Both", true, true, {530, 950, 10, 10}, {520, 950, 10, 10}, {-0.2f, -0.1f, 0.2f, 0.1f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteDrawTest, SpritesWithoutPixelsOrSwitchedOffDrawNothing) {
    // Four ways to draw nothing, all at the origin: a sprite with a size but no texture, a
    // disabled renderer, an inactive object and a renderer without a sprite.
    Sprite& blank = Eng().CreateAsset<Sprite>("Blank");
    blank.SetPixelSize(20, 20);
    AddSprite("NoTexture", blank);
    SpriteRenderer& off = AddSprite("Off", WholeSprite(SolidTexture(10, 10, kRed)));
    off.SetEnabled(false);
    SpriteRenderer& hidden = AddSprite("Hidden", WholeSprite(SolidTexture(10, 10, kGreen)));
    hidden.GetGameObject().SetActive(false);
    SpriteRenderer& none = AddSprite("None", WholeSprite(SolidTexture(10, 10, kBlue)));
    none.SetSprite(nullptr);
    EXPECT_TRUE(AreaIs(Draw(), {520, 940, 40, 40}, kBackground));

    off.SetEnabled(true);
    // Green and blue come later in the hierarchy and would cover the red square, so this also
    // shows that they are still left out.
    EXPECT_TRUE(CoversExactly(Draw(), {535, 955, 10, 10}, kRed));
}

// ---- Sorting ---------------------------------------------------------------------------------------

struct SortCase {
    const char* name;
    // Gets the red sprite first and the blue one second, and changes what the case is about before
    // the frame is drawn.
    std::function<void(SpriteRenderer& first, SpriteRenderer& second)> arrange;
    Color32 top;
};
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}
class SpriteSorting : public SpriteDrawTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SpriteSorting, LayerThenOrderThenHierarchyDecideWhatIsOnTop) {
    // Listed from the bottom up, so Back ranks below Default and Front above it.
    SortingLayers::Current().SetLayers({"Back", "Default", "Front"});
    // The red one comes first in the hierarchy, the blue one second; they overlap completely.
    SpriteRenderer& first = AddSprite("First", WholeSprite(SolidTexture(10, 10, kRed)));
    SpriteRenderer& second = AddSprite("Second", WholeSprite(SolidTexture(10, 10, kBlue)));
    GetParam().arrange(first, second);
    EXPECT_TRUE(AreaIs(Draw(), {535, 955, 10, 10}, GetParam().top));
    // The point query sees the same order.
    ASSERT_FALSE(SceneRenderer::SpritesInDrawOrder().empty());
    // The last in draw order is the one on top. The ASSERT before it keeps back() from running on
    // an empty list.
    EXPECT_EQ(SceneRenderer::SpritesInDrawOrder().back(), GetParam().top == kRed ? &first : &second);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SpriteSorting,
    ::testing::Values(
        SortCase{"LaterInTheHierarchyIsAbove", [](SpriteRenderer&, SpriteRenderer&) {}, kBlue},
        SortCase{"AHigherOrderIsAbove", [](SpriteRenderer& a, SpriteRenderer&) { a.SetSortingOrder(1); }, kRed},
        SortCase{"ANegativeOrderIsBelow", [](SpriteRenderer&, SpriteRenderer& b) { b.SetSortingOrder(-1); }, kRed},
        SortCase{"AHigherLayerBeatsAnyOrder",
                 [](SpriteRenderer& a, SpriteRenderer& b) {
                     // Layers are compared before orders, so Front wins even against an order of
                     // 1000 in Default.
                     a.SetSortingLayerName("Front");
                     b.SetSortingOrder(1000);
                 },
                 kRed},
        SortCase{"ALowerLayerIsBelowDefault", [](SpriteRenderer&, SpriteRenderer& b) { b.SetSortingLayerName("Back"); },
                 kRed},
        SortCase{"AnUnknownLayerSortsAsDefault",
                 [](SpriteRenderer& a, SpriteRenderer&) { a.SetSortingLayerName("Nowhere"); }, kBlue},
        SortCase{"HierarchyOrderIsDepthFirstNotCreationOrder",
                 [](SpriteRenderer&, SpriteRenderer& b) {
                     // The blue one, made second, moves under a root placed first: it now draws first.
                     GameObject& holder = GameObject::Create("Holder");
                     // The walk goes down into Holder before it reaches the red sprite, so blue is
                     // drawn first although it was made second.
                     holder.GetTransform().SetAsFirstSibling();
                     b.GetTransform().SetParent(&holder.GetTransform());
                 },
                 kRed},
        SortCase{"SiblingOrderCounts", [](SpriteRenderer& a, SpriteRenderer&) { a.GetTransform().SetAsLastSibling(); },
                 kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteDrawTest, SortingLayersRankAroundDefault) {
    SortingLayers& layers = SortingLayers::Current();
    EXPECT_EQ(layers.Rank("Default"), 0);
    // A name that is not in the list ranks like Default, so such a sprite is sorted by order and
    // hierarchy alone.
    EXPECT_EQ(layers.Rank("Anything"), 0);
    layers.SetLayers({"Back", "Far", "Default", "UI"});
    // The rank is the distance from Default in the list: Back is at 0 and Default at 2, giving -2,
    // and UI at 3 gives 1.
    EXPECT_EQ(layers.Rank("Back"), -2);
    EXPECT_EQ(layers.Rank("UI"), 1);
    layers.SetLayers({"Back"});
    EXPECT_EQ(layers.Rank("Back"), -1) << "Default is added on top when missing";
    layers.AddLayer("Top");
    // Adding a name twice keeps one entry, whereas a duplicate within SetLayers() throws.
    layers.AddLayer("Top");
    EXPECT_EQ(layers.Names(), (std::vector<std::string>{"Back", "Default", "Top"}));
    EXPECT_THROW(layers.SetLayers({"A", "A"}), ArgumentException);
}

// ---- Off-screen render and the snapshot crop --------------------------------------------------------

TEST_F(SpriteDrawTest, ACameraRendersIntoItsTargetAndTheCropCountsFromTheLowerLeft) {
    // The capture camera looks at another part of the world than the main camera.
    auto& go = GameObject::Create("CaptureCamera");
    // 50 units are 5000 pixels, far beyond the 5.4 units that the main camera sees to each side,
    // so neither camera sees the other's sprite.
    go.GetTransform().SetPosition({50, 0, 0});
    Camera& capture = go.AddComponent<Camera>();
    capture.SetOrthographicSize(9.6f);
    capture.SetBackgroundColor({1, 1, 1, 1});
    // Frame rows 600..609 hold the red sprite: 6 units below the capture camera's centre is row 360.
    AddSprite("Seen", WholeSprite(SolidTexture(20, 10, kRed), {0, 0}), {50.1f, -3.6f, 0});
    // This sprite's lower-left corner is at frame pixel (540, 960) for the main camera, the area
    // checked below to be white in the target.
    AddSprite("Unseen", WholeSprite(SolidTexture(20, 10, kBlue), {0, 0}), {0, 0, 0});
    Draw();
    const Image screenBefore = renderer->Frame().Pixels();

    RenderTarget target(1080, 1920);
    // The target is a local object that the camera merely points to, so it is detached again
    // before the test ends.
    capture.SetTargetTexture(&target);
    EXPECT_EQ(capture.PixelRect(), (Rect{0, 0, 1080, 1920}));
    capture.Render();
    capture.SetTargetTexture(nullptr);

    // From the capture camera the red sprite is at (0.1, -3.6) units, so its corner is at 540 + 10
    // = 550 and 960 - 360 = 600.
    EXPECT_TRUE(CoversExactly(target, {550, 600, 20, 10}, kRed));
    EXPECT_TRUE(AreaIs(target, {540, 960, 20, 10}, kWhite)) << "the main camera's sprite is elsewhere";
    EXPECT_EQ(renderer->Frame().Pixels(), screenBefore) << "rendering into a target leaves the screen frame alone";

    const Image crop = target.ReadPixels(Rect(0, 580, 1080, 1080));
    ASSERT_EQ(crop.Width(), 1080);
    ASSERT_EQ(crop.Height(), 1080);
    EXPECT_EQ(crop.Format(), PixelFormat::Rgb24);
    // The crop starts at row 580, so the sprite's rows 600 to 609 become 20 to 29; rows 19 and 30
    // are the white just below and above. Without an alpha channel in the crop, pixels read back
    // as opaque.
    EXPECT_EQ(crop.GetPixel(550, 20), kRed);
    EXPECT_EQ(crop.GetPixel(569, 29), kRed);
    EXPECT_EQ(crop.GetPixel(550, 30), kWhite);
    EXPECT_EQ(crop.GetPixel(550, 19), kWhite);
}

TEST_F(SpriteDrawTest, ATargetOfAnotherSizeScalesTheView) {
    RenderTarget half(540, 960);
    AddSprite("S", WholeSprite(SolidTexture(20, 10, kRed), {0, 0}));
    camera->SetTargetTexture(&half);
    // The visible height stays at 19.2 units, so 960 rows give 50 pixels per unit: the 0.2 x 0.1
    // unit sprite covers 10 x 5 pixels from (270, 480).
    camera->Render();
    camera->SetTargetTexture(nullptr);
    EXPECT_TRUE(CoversExactly(half, {270, 480, 10, 5}, kRed));
    EXPECT_EQ(camera->PixelRect(), (Rect{0, 0, 1080, 1920})) << "detached, the camera sees the screen again";
    EXPECT_TRUE(CoversExactly(Draw(), {540, 960, 20, 10}, kRed));
}

} // namespace
