/*
 * Checks the pixels of a sprite image drawn sliced, tiled, fitted to its aspect ratio and partly
 * filled, against results worked out here. The first tests lay the image out on a canvas and read
 * whole frames from the scene fixture. The fill tests skip the scene and hand the image to the
 * painter over a small target, so one colour channel shows the coverage. ExpectedFill() finds the
 * swept shape by angles and calls pixels near an edge undecided, which the loop keeps out of its
 * error count. Row 0 is the bottom row throughout.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ImagePainter.h"
#include "engine/render/Rasterizer.h"
#include "tests/engine/render/scene/SceneFixture.h"

namespace {

using namespace engine;
using namespace scenetest;

// A colour for every texel, so any scaling or shift of a corner shows.
Color32 Texel(int x, int y) {
    // For the 30 x 30 art red peaks at 40 + 29 * 7 = 243 and green at 30 + 29 * 7 = 233, so
    // neither cast wraps. From x = 31 red would pass 255 and start over.
    return {static_cast<uint8_t>(40 + x * 7), static_cast<uint8_t>(30 + y * 7), static_cast<uint8_t>((x * y) % 200),
            255};
}

class ImageKindsTest : public SceneTest {
protected:
    // 30 x 30 with a 10 px border: patterned corners, one flat colour per edge and a flat centre.
    Sprite& NineSprite() {
        Image image(30, 30, PixelFormat::Rgba32);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                // Each pixel falls into one of nine cells, numbered 0 to 2 from the left and from
                // the bottom.
                const int cx = x < 10 ? 0 : x < 20 ? 1 : 2, cy = y < 10 ? 0 : y < 20 ? 1 : 2;
                Color32 c = Texel(x, y);
                if (cx == 1 || cy == 1) {
                    // Flat cells take 10, 70 or 130 in red and green: the bottom edge is (70, 10,
                    // 250), the centre (70, 70, 250). Blue 250 cannot occur in a corner, where
                    // Texel() stays below 200.
                    c = {static_cast<uint8_t>(60 * cx + 10), static_cast<uint8_t>(60 * cy + 10), 250, 255};
                }
                image.SetPixel(x, y, c);
            }
        }
        auto& texture = Eng().CreateAsset<Texture>("Nine");
        texture.SetPixels(std::move(image));
        Sprite& sprite = WholeSprite(texture);
        sprite.SetBorder({10, 10, 10, 10});
        return sprite;
    }
    // What a sliced 30 x 30 sprite with 10 px borders gives at local pixel (i, j) of a w x h rectangle.
    static Color32 SlicedReference(const Image& src, int i, int j, int w, int h) {
        // Maps a target coordinate back to the source along one axis. For size 200, p = 5 stays 5,
        // p = 195 gives 195 - 170 = 25 and p = 100 lands in the band at 15. It holds only while
        // both 10 px borders fit, so size must be at least 20.
        auto map = [](int p, int size) {
            if (p < 10) {
                return p;
            }
            if (p >= size - 10) {
                return p - (size - 30);
            }
            return 15; // inside the flat middle band
        };
        return src.GetPixel(map(i, w), map(j, h));
    }
};

TEST_F(ImageKindsTest, SlicedKeepsItsCornersUnscaledAtEverySize) {
    Sprite& sprite = NineSprite();
    Canvas& canvas = MakeCanvas("Canvas");
    auto& image = MakeGraphicAt("Panel", canvas.GetTransform(), {100, 100, 30, 30});
    image.SetSprite(&sprite);
    image.SetType(ImageType::Sliced);
    const Image& src = sprite.GetTexture()->Pixels();
    // Native size, one extra column, both ways stretched, then one axis far longer than the other.
    const Vector2 sizes[] = {{30, 30}, {31, 30}, {200, 90}, {41, 400}, {900, 61}};
    for (Vector2 size : sizes) {
        image.GetRectTransform()->SetSizeDelta(size);
        const RenderTarget& frame = Draw();
        const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        int wrong = 0;
        // Stops at the first wrong pixel, so a broken size reports one failure instead of
        // thousands.
        for (int j = 0; j < h && wrong == 0; ++j) {
            for (int i = 0; i < w; ++i) {
                if (frame.GetPixel(100 + i, 100 + j) != SlicedReference(src, i, j, w, h)) {
                    ADD_FAILURE() << "size " << w << " x " << h << ": pixel (" << i << ", " << j << ")";
                    ++wrong;
                    break;
                }
            }
        }
        // The pixels just past the left, right and top edges must be untouched.
        EXPECT_EQ(frame.GetPixel(99, 100), kBackground);
        EXPECT_EQ(frame.GetPixel(100 + w, 100 + h - 1), kBackground);
        EXPECT_EQ(frame.GetPixel(100 + w - 1, 100 + h), kBackground);
    }
}

TEST_F(ImageKindsTest, SlicedWithoutCentreAndSmallerThanItsBorders) {
    Sprite& sprite = NineSprite();
    Canvas& canvas = MakeCanvas("Canvas");
    auto& image = MakeGraphicAt("Frame", canvas.GetTransform(), {100, 100, 100, 100});
    image.SetSprite(&sprite);
    image.SetType(ImageType::Sliced);
    image.SetFillCenter(false);
    const RenderTarget& frame = Draw();
    EXPECT_TRUE(AreaIs(frame, {110, 110, 80, 80}, kBackground)) << "the centre is left out";
    // Local pixel (50, 5) lies in the middle column of the bottom border, whose flat colour
    // NineSprite() sets to (70, 10, 250).
    EXPECT_EQ(frame.GetPixel(150, 105), (Color32{70, 10, 250, 255})) << "the bottom edge is drawn";

    // 10 x 10: the borders (20 in all) shrink to half each way, the centre vanishes.
    image.SetFillCenter(true);
    image.GetRectTransform()->SetSizeDelta({10, 10});
    Draw();
    // Local x = 10 is the first column past the shrunken rectangle.
    EXPECT_EQ(Pixel(110, 105), kBackground);
    // With 5 px left for each border, local pixels 4 and 5 sit on either side of the seam where
    // the lower-left and upper-right corners meet. Both must be drawn, so no gap opens there.
    EXPECT_NE(Pixel(104, 104), kBackground);
    EXPECT_NE(Pixel(105, 105), kBackground);
}

TEST_F(ImageKindsTest, TiledRepeatsAtNativeSizeAndCutsAtTheEdges) {
    Image tile(10, 10, PixelFormat::Rgba32);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            tile.SetPixel(x, y, Texel(x, y));
        }
    }
    auto& texture = Eng().CreateAsset<Texture>("Tile");
    texture.SetPixels(tile);
    Canvas& canvas = MakeCanvas("Canvas");
    // 35 x 23 is no multiple of the 10 px tile: three whole tiles and 5 columns across, two and 3
    // rows up, which makes the cut at the right and top edges visible.
    auto& image = MakeGraphicAt("Tiles", canvas.GetTransform(), {200, 300, 35, 23});
    image.SetSprite(&WholeSprite(texture));
    image.SetType(ImageType::Tiled);
    const RenderTarget& frame = Draw();
    for (int j = 0; j < 23; ++j) {
        for (int i = 0; i < 35; ++i) {
            // An ASSERT ends the test at the first mismatch; otherwise a shifted pattern could
            // report up to 805 pixels.
            ASSERT_EQ(frame.GetPixel(200 + i, 300 + j), Texel(i % 10, j % 10)) << i << ", " << j;
        }
    }
    EXPECT_EQ(frame.GetPixel(235, 300), kBackground);
    EXPECT_EQ(frame.GetPixel(200, 323), kBackground);
}

TEST_F(ImageKindsTest, PreserveAspectFitsAndCentres) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& image = MakeGraphicAt("Icon", canvas.GetTransform(), {100, 100, 100, 100});
    image.SetSprite(&WholeSprite(SolidTexture(20, 10, kRed)));
    image.SetPreserveAspect(true);
    // The smaller ratio wins: min(100 / 20, 100 / 10) = 5 gives 100 x 50, and the 50 spare rows
    // split into 25 below and 25 above.
    EXPECT_TRUE(CoversExactly(Draw(), {100, 125, 100, 50}, kRed));
    image.GetRectTransform()->SetSizeDelta({300, 40});
    // Now the height limits: min(300 / 20, 40 / 10) = 4 gives 80 x 40, moved right by (300 - 80) /
    // 2 = 110.
    EXPECT_TRUE(CoversExactly(Draw(), {210, 100, 80, 40}, kRed));
}

// ---- Filled --------------------------------------------------------------------------------------

struct FillCase {
    FillMethod method;
    // The meaning depends on the method: 0 is left or bottom for the straight fills. Radial90
    // counts corners from the lower left by way of the upper left, Radial180 counts sides as
    // bottom, left, top, right, and Radial360 as bottom, right, top, left.
    int origin;
    // Has no effect on the expected result of the horizontal and vertical fills.
    bool clockwise;
};

constexpr double kPi = 3.14159265358979323846;

// Independent of the painter's half-planes: angles by atan2 in the space where the swept part is square.
// Returns 1 inside, 0 outside, -1 for a pixel centre too near a boundary to call.
int ExpectedFill(const FillCase& c, float amount, double px, double py, double w, double h) {
    const int o = c.origin;
    // The radial edges are anti-aliased over a pixel: centres within half a pixel of a ray are partly covered.
    auto nearLine = [](double dx, double dy, double angle) {
        // The first term is the distance to the whole line through the centre; the second drops
        // the half that runs backwards from the ray. The limit is a little over half a pixel, so
        // centres exactly 0.5 from a ray along an edge count as near too.
        return std::fabs(dx * std::sin(angle) - dy * std::cos(angle)) < 0.55 &&
               dx * std::cos(angle) + dy * std::sin(angle) > -0.55;
    };
    switch (c.method) {
    case FillMethod::Horizontal: {
        // With amount 0.25 and w = 80 the edge is at 20 from the left or at 60 from the right;
        // either way 20 columns are filled.
        const double edge = o == 0 ? amount * w : w - amount * w;
        if (std::fabs(px - edge) < 0.05) {
            return -1;
        }
        return o == 0 ? px < edge : px >= edge;
    }
    case FillMethod::Vertical: {
        const double edge = o == 0 ? amount * h : h - amount * h;
        if (std::fabs(py - edge) < 0.05) {
            return -1;
        }
        return o == 0 ? py < edge : py >= edge;
    }
    default:
        break;
    }
    // (cx, cy) is the point the sweep turns around, and sx and sy scale the swept part to one unit
    // each way. Angles are in degrees, counter-clockwise from the right.
    double cx, cy, sx, sy, startDeg, span;
    if (c.method == FillMethod::Radial90) {
        const double corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Clockwise a quarter starts at the edge counter-clockwise of the corner's inside.
        const double low[4] = {0, 270, 180, 90};
        cx = corners[o][0] * w, cy = corners[o][1] * h, sx = w, sy = h;
        // Origin 1, the upper-left corner, covers 270 to 360 degrees: clockwise it starts along
        // the top edge at 360 and turns down, counter-clockwise it starts down the left edge at
        // 270.
        span = 90, startDeg = c.clockwise ? low[o] + 90 : low[o];
    } else if (c.method == FillMethod::Radial180) {
        const double mids[4][2] = {{0.5, 0}, {0, 0.5}, {0.5, 1}, {1, 0.5}};
        const double low[4] = {0, -90, 180, 90};
        cx = mids[o][0] * w, cy = mids[o][1] * h;
        // From the bottom or top the sweep has half the width on each side and the full height
        // ahead; from the left or right it is the other way round.
        sx = o % 2 == 0 ? w / 2 : w, sy = o % 2 == 0 ? h : h / 2;
        span = 180, startDeg = c.clockwise ? low[o] + 180 : low[o];
    } else {
        // A full turn starts at the same angle in both directions; only the sign of the sweep
        // differs.
        const double starts[4] = {270, 0, 90, 180};
        cx = w / 2, cy = h / 2, sx = w / 2, sy = h / 2, span = 360, startDeg = starts[o];
    }
    // Scaling first makes a half-filled quarter end exactly on the rectangle's diagonal, although
    // 80 x 60 is not square.
    const double dx = (px - cx) / sx, dy = (py - cy) / sy;
    const double sweep = span * amount;
    // The ends are angles in the scaled space. To measure distances in pixels, the check below
    // multiplies their sine and cosine by sy and sx again, which turns them back into directions
    // on the target.
    const double start = startDeg * kPi / 180, end = (c.clockwise ? startDeg - sweep : startDeg + sweep) * kPi / 180;
    // Distances in pixels to the two rays.
    if (nearLine(dx * sx, dy * sy, std::atan2(std::sin(start) * sy, std::cos(start) * sx)) ||
        nearLine(dx * sx, dy * sy, std::atan2(std::sin(end) * sy, std::cos(end) * sx))) {
        return -1;
    }
    double theta = std::atan2(dy, dx) * 180 / kPi;
    double d = c.clockwise ? startDeg - theta : theta - startDeg;
    // Wraps the turn from the start into 0 up to 360; the second fmod is for negative values.
    // Clockwise from 270, a point at -135 gives 405 and so 45, inside a 90 degree sweep, while one
    // at -45 gives 315, outside.
    d = std::fmod(std::fmod(d, 360) + 360, 360);
    return d <= sweep;
}

class FilledImageTest : public testsupport::EngineTest {};

TEST_F(FilledImageTest, EveryMethodOriginAndDirectionAtZeroAQuarterAHalfAndWhole) {
    Image white(80, 60, PixelFormat::Rgba32);
    white.Fill({255, 255, 255, 255});
    auto& texture = Eng().CreateAsset<Texture>("White");
    texture.SetPixels(white);
    Sprite& sprite = Sprite::Create(texture, {0, 0, 80, 60});
    auto& image = GameObject::Create("Image").AddComponent<SpriteImage>();
    image.SetSprite(&sprite);
    image.SetType(ImageType::Filled);

    std::vector<FillCase> cases;
    // Straight fills have two origins and need one direction; the radial ones run through four
    // origins and both directions, which makes 28 cases at four amounts each.
    for (int o = 0; o < 2; ++o) {
        cases.push_back({FillMethod::Horizontal, o, true});
        cases.push_back({FillMethod::Vertical, o, true});
    }
    for (FillMethod m : {FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360}) {
        for (int o = 0; o < 4; ++o) {
            cases.push_back({m, o, true});
            cases.push_back({m, o, false});
        }
    }
    const Rect rect{0, 0, 80, 60};
    const Color32 back{0, 0, 0, 255};
    for (const FillCase& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        for (float amount : {0.0f, 0.25f, 0.5f, 1.0f}) {
            image.SetFillAmount(amount);
            RenderTarget target(100, 80);
            target.Clear(back.ToColor());
            Rasterizer raster(target);
            // The shift by (10, 10) leaves a margin of 10 pixels around the rectangle, where any
            // paint counts as wrong.
            ImagePainter::Draw(raster, image, texture.PremultipliedPixels(), rect, Affine2D::Translation(10, 10), {});
            int filled = 0, wrong = 0, partial = 0;
            for (int y = 0; y < 80; ++y) {
                for (int x = 0; x < 100; ++x) {
                    // White on black, so red alone tells the coverage: 0 none, 255 full, anything
                    // between a smoothed edge.
                    const uint8_t r = target.GetPixel(x, y).r;
                    const bool inRect = x >= 10 && x < 90 && y >= 10 && y < 70;
                    const int expected = inRect ? ExpectedFill(c, amount, x - 10 + 0.5, y - 10 + 0.5, 80, 60) : 0;
                    filled += r == 255;
                    if (expected < 0) {
                        partial += r != 0 && r != 255;
                    } else if (r != (expected == 1 ? 255 : 0)) {
                        ++wrong; // away from an edge every pixel is all or nothing
                    }
                }
            }
            // A slanted radial edge (not along an axis, where pixel centres sit half a pixel off) is smoothed.
            const double span = c.method == FillMethod::Radial90    ? 90
                                : c.method == FillMethod::Radial180 ? 180
                                : c.method == FillMethod::Radial360 ? 360
                                                                    : 0;
            // Leaves Radial90 at a quarter and a half (22.5 and 45 degrees) and Radial180 at a
            // quarter (45 degrees); the other sweeps end along an axis.
            if (span > 0 && amount > 0 && amount < 1 && std::fmod(span * amount, 90.0) != 0) {
                EXPECT_GT(partial, 10) << "the radial edges are smoothed";
            }
            EXPECT_EQ(wrong, 0) << "method " << int(c.method) << " origin " << c.origin << " clockwise " << c.clockwise
                                << " amount " << amount;
            // An empty fill may not leave a single full pixel, not even among the undecided ones
            // along the start ray.
            if (amount == 0) {
                EXPECT_EQ(filled, 0);
            } else if (c.method != FillMethod::Radial90 || amount != 0.25f) {
                // The area is in proportion, but for a quarter turn's first half (tan 22.5 / 2 of the square).
                EXPECT_NEAR(filled, amount * 80 * 60, 80 * 60 * 0.02 + 2 + partial) << int(c.method) << " " << c.origin;
            }
        }
    }
}

TEST_F(FilledImageTest, ClockwiseFromTheBottomReachesTheLeftFirst) {
    Image white(40, 40, PixelFormat::Rgba32);
    white.Fill({255, 255, 255, 255});
    auto& texture = Eng().CreateAsset<Texture>("White");
    texture.SetPixels(white);
    auto& image = GameObject::Create("Image").AddComponent<SpriteImage>();
    image.SetSprite(&Sprite::Create(texture, {0, 0, 40, 40}));
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillOrigin(Origin360::Bottom);
    image.SetFillAmount(0.25f);
    // Never cleared, so the alpha checks below rely on a new target starting out transparent.
    RenderTarget target(40, 40);
    Rasterizer raster(target);
    ImagePainter::Draw(raster, image, texture.PremultipliedPixels(), {0, 0, 40, 40}, Affine2D::Identity(), {});
    EXPECT_EQ(target.GetPixel(5, 5).a, 255) << "lower left";
    EXPECT_EQ(target.GetPixel(35, 5).a, 0) << "lower right";
    EXPECT_EQ(target.GetPixel(5, 35).a, 0) << "upper left";
}

} // namespace
