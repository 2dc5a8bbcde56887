/*
 * Draws small pictures, masks and filled quads into a RenderTarget and compares the pixels read
 * back with results worked out by hand or by a second computation. The fixture pairs one frame
 * with one rasterizer, and its helpers tell drawn pixels from untouched ones by comparing with the
 * background colour. Parameterised suites run tables of transforms or blend inputs through a
 * single check. The later tests compare two renderings instead: a stretched picture against its
 * axis-swapped twin, magnified samples against a plain two-pass filter, and each vector kernel set
 * against the scalar loops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Exception.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

// Drawn pixels are recognised by differing from this colour, so a test that counts changes must
// draw in colours unlike it.
constexpr Color32 kBackground{10, 20, 30, 255};

// An opaque image whose texel (i, j) has its own colour.
Image Distinct(int w, int h) {
    Image img(w, h, PixelFormat::Rgba32);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // The casts wrap from the eighth texel on (40 * 7 + 5 = 285 becomes 29), but values
            // along an axis first repeat after 32 texels. The constant blue of 77 keeps each texel
            // different from kBackground, whose blue is 30, so a drawn texel always counts as a
            // change.
            img.SetPixel(i, j, {static_cast<uint8_t>(40 * i + 5), static_cast<uint8_t>(40 * j + 5), 77, 255});
        }
    }
    return img;
}

// The colour is stored as given, so a caller holding straight alpha has to premultiply it first.
Image Solid(int w, int h, Color32 premultiplied) {
    Image img(w, h, PixelFormat::Rgba32);
    img.Fill(premultiplied);
    return img;
}

class RasterizerTest : public ::testing::Test {
protected:
    RasterizerTest() : frame(64, 48), raster(frame) { frame.Clear(kBackground); }

    // Counts pixels by colour, not by writes: drawing the background colour again goes unnoticed,
    // and a pixel drawn twice counts once. The result means nothing after the frame has been
    // cleared to another colour.
    int CountChanged() const {
        int n = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                n += frame.GetPixel(x, y) != kBackground;
            }
        }
        return n;
    }

    // Texel (i, j) of `img` must be at `where(i, j)` (where it lies inside the frame) and nothing else drawn.
    template <class Map> void ExpectTexelsAt(const Image& img, Map where) {
        int inside = 0;
        for (int j = 0; j < img.Height(); ++j) {
            for (int i = 0; i < img.Width(); ++i) {
                auto [x, y] = where(i, j);
                // Texels mapped off the frame are skipped, which lets the same helper check
                // clipped draws. A 4 x 3 image at (62, 46) keeps columns 62 and 63 and rows 46 and
                // 47, so inside ends at 4.
                if (frame.Bounds().Contains(x, y)) {
                    ++inside;
                    EXPECT_EQ(frame.GetPixel(x, y), img.GetPixel(i, j)) << "texel " << i << ", " << j;
                }
            }
        }
        // Equal counts prove that nothing was drawn elsewhere. This needs a mapping that never
        // sends two texels to one pixel, and an image without background-coloured texels.
        EXPECT_EQ(CountChanged(), inside);
    }

    // Must be declared before raster, because members are constructed in declaration order and
    // raster is built on this frame.
    RenderTarget frame;
    Rasterizer raster;
};

// ---- Placement -------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    Affine2D transform;
    // May be negative or near the far edge when the case is about clipping.
    int x, y; // expected lower-left pixel
};
// GoogleTest finds this overload by argument lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

// Each parameter gets a freshly constructed fixture, so every case starts from a cleared frame and
// a rasterizer without clipping set by another test.
class RasterizerPlacement : public RasterizerTest, public ::testing::WithParamInterface<PlacementCase> {};

// Compares exact colours, so an image drawn at unit scale has to snap to whole pixels: any
// filtering between neighbouring texels would blend their colours and fail the comparison.
TEST_P(RasterizerPlacement, UnitScaleQuadLandsTexelForTexel) {
    const Image img = Distinct(4, 3);
    raster.DrawImage(img, {0, 0, 4, 3}, GetParam().transform);
    ExpectTexelsAt(img, [&](int i, int j) { return std::pair{GetParam().x + i, GetParam().y + j}; });
}

// The expected corner is the translation rounded per axis: (10.4, 20.6) gives (10, 21), and the
// pivot case gives (30 - 2, 30 - 1) = (28, 29). In the nearly unit case the far edge of the 4-wide
// image is off by only 0.00004 pixel, which must not switch filtering on. The names become test
// name suffixes, so they have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Transforms, RasterizerPlacement,
    ::testing::Values(PlacementCase{"WholePixels", Affine2D::Translation(10, 20), 10, 20},
                      PlacementCase{"FractionsRoundToNearestPixel", Affine2D::Translation(10.4f, 20.6f), 10, 21},
                      PlacementCase{"PivotOffsetThroughTheTransform",
                                    Affine2D::Translation(30, 30) * Affine2D::Translation(-2, -1), 28, 29},
                      PlacementCase{"ClippedAtTheLowerLeftCorner", Affine2D::Translation(-2, -1), -2, -1},
                      PlacementCase{"ClippedAtTheUpperRightCorner", Affine2D::Translation(62, 46), 62, 46},
                      PlacementCase{"NearlyUnitScaleStillSnaps",
                                    Affine2D::Translation(5, 6) * Affine2D::Scale(1.00001f, 0.99999f), 5, 6}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    Affine2D transform; // applied after moving to (30, 20)
    TextureFilter filter;
    // x and y give the pixel offset from (30, 20) at which texel (i, j) lands. They are plain
    // function pointers, so the lambdas in the table cannot capture anything.
    int (*x)(int i, int j);
    int (*y)(int i, int j);
};
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class RasterizerTurns : public RasterizerTest, public ::testing::WithParamInterface<TurnCase> {};

// Texel centres land on pixel centres here, so bilinear and point filtering must both return
// unblended texels. For Rotate90, texel (2, 1) has its centre at (2.5, 1.5), which turns to (-1.5,
// 2.5) and so lies in pixel (-2, 2), matching (-j - 1, i). The extra -1 in the tables comes from a
// pixel being named by its lower-left corner.
TEST_P(RasterizerTurns, QuarterTurnsAndMirrorsMapTexelCentresOntoPixels) {
    const Image img = Distinct(4, 3);
    QuadPaint paint;
    paint.filter = GetParam().filter;
    raster.DrawImage(img, {0, 0, 4, 3}, Affine2D::Translation(30, 20) * GetParam().transform, paint);
    ExpectTexelsAt(img, [&](int i, int j) { return std::pair{30 + GetParam().x(i, j), 20 + GetParam().y(i, j)}; });
}

INSTANTIATE_TEST_SUITE_P(Turns, RasterizerTurns,
                         ::testing::Values(TurnCase{"Rotate90", Affine2D::Rotation(90), TextureFilter::Bilinear,
                                                    [](int, int j) { return -j - 1; }, [](int i, int) { return i; }},
                                           TurnCase{"Rotate90Point", Affine2D::Rotation(90), TextureFilter::Point,
                                                    [](int, int j) { return -j - 1; }, [](int i, int) { return i; }},
                                           TurnCase{"Rotate180", Affine2D::Rotation(180), TextureFilter::Bilinear,
                                                    [](int i, int) { return -i - 1; },
                                                    [](int, int j) { return -j - 1; }},
                                           TurnCase{"Rotate270", Affine2D::Rotation(-90), TextureFilter::Bilinear,
                                                    [](int, int j) { return j; }, [](int i, int) { return -i - 1; }},
                                           TurnCase{"MirrorX", Affine2D::Scale(-1, 1), TextureFilter::Bilinear,
                                                    [](int i, int) { return -i - 1; }, [](int, int j) { return j; }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RasterizerTest, PointScaleCoversWholeBlocks) {
    const Image img = Distinct(3, 2);
    QuadPaint paint;
    paint.filter = TextureFilter::Point;
    raster.DrawImage(img, {0, 0, 3, 2}, Affine2D::Translation(5, 7) * Affine2D::Scale(3, 2), paint);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 3; ++i) {
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 3; ++dx) {
                    // Each texel owns a block 3 pixels wide and 2 high; texel (1, 1) fills x 8 to
                    // 10 and y 9 to 10.
                    ASSERT_EQ(frame.GetPixel(5 + 3 * i + dx, 7 + 2 * j + dy), img.GetPixel(i, j));
                }
            }
        }
    }
    // Six texels of six pixels each make 9 columns by 4 rows, so nothing may spill past the
    // blocks.
    EXPECT_EQ(CountChanged(), 9 * 4);
}

TEST_F(RasterizerTest, BilinearScaleInterpolatesBetweenTexelCentres) {
    Image img(2, 1, PixelFormat::Rgba32);
    img.SetPixel(0, 0, {0, 0, 0, 255});
    img.SetPixel(1, 0, {255, 255, 255, 255});
    // No paint is passed, so this also pins down that the default filter interpolates.
    raster.DrawImage(img, {0, 0, 2, 1}, Affine2D::Translation(0, 0) * Affine2D::Scale(4, 1));
    // Starting below zero lets the first pixel, whose value is 0, pass the check that values never
    // fall along the row.
    int previous = -1;
    for (int x = 0; x < 8; ++x) {
        const int v = frame.GetPixel(x, 0).r;
        // Texel centres sit at 2 and 6 pixels; beyond them the sample clamps to the edge.
        const double expected = 255.0 * std::clamp((x + 0.5 - 2.0) / 4.0, 0.0, 1.0);
        // Pixel 3 has its centre at 3.5, so it expects 255 * 1.5 / 4, about 95.6. The tolerance of
        // 2 leaves room for rounding in the filter weights and the blend.
        EXPECT_NEAR(v, expected, 2.0) << "x " << x;
        EXPECT_GE(v, previous);
        previous = v;
    }
    EXPECT_EQ(frame.GetPixel(0, 1), kBackground);
}

TEST_F(RasterizerTest, SourceRectangleNeverBleedsItsNeighbours) {
    // Four 2 x 2 cells; draw the upper-right one magnified with filtering.
    Image atlas(4, 4, PixelFormat::Rgba32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            atlas.SetPixel(x, y, x >= 2 && y >= 2 ? Color32{200, 100, 0, 255} : Color32{0, 255, 0, 255});
        }
    }
    // The cell is surrounded by green on its left and lower sides, and the rotation makes samples
    // fall at fractional positions along those borders, where an unclamped filter would reach into
    // the neighbours.
    raster.DrawImage(atlas, {2, 2, 2, 2}, Affine2D::Translation(3, 3) * Affine2D::Rotation(20) * Affine2D::Scale(6, 6));
    int drawn = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            if (frame.GetPixel(x, y) != kBackground) {
                ++drawn;
                // Blending equal texels gives the same colour back, so any deviation at all means
                // that a texel outside the source rectangle contributed.
                ASSERT_EQ(frame.GetPixel(x, y), (Color32{200, 100, 0, 255})) << x << ", " << y;
            }
        }
    }
    // The 2 x 2 cell scaled by 6 has an area of 12 * 12 = 144 pixels; the margin allows for the
    // rotated edges crossing pixels.
    EXPECT_NEAR(drawn, 144, 12);
}

// ---- Coverage against an exact reference ------------------------------------------------------

struct CoverageCase {
    const char* name;
    Affine2D transform;
    float w, h;
};
void PrintTo(const CoverageCase& c, std::ostream* os) {
    *os << c.name;
}

class RasterizerCoverage : public RasterizerTest, public ::testing::WithParamInterface<CoverageCase> {};

// A pixel is drawn exactly when its centre maps inside the quad; centres within a hair of an edge may go either way.
TEST_P(RasterizerCoverage, DrawsExactlyThePixelsWhoseCentresAreInside) {
    const CoverageCase& c = GetParam();
    // Plain red has no green while the background has a green of 20, so the later check on the
    // green channel confirms that the fill colour replaced the background completely.
    raster.FillQuad(c.transform, {c.w, c.h}, Color::red());
    const Affine2D inverse = c.transform.Inverse();
    int ambiguous = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Vector2 p = inverse.Apply({x + 0.5f, y + 0.5f});
            // The distance to the nearest edge in the quad's own units, positive inside and
            // negative outside. One minimum over four distances replaces four separate range
            // checks and also shows how close the call is.
            const float margin = std::min({p.x, c.w - p.x, p.y, c.h - p.y});
            // Rounding in the inverse and in the rasterizer can put such a centre on different
            // sides of an edge, so neither answer is held against the draw.
            if (std::fabs(margin) < 1e-3f) {
                ++ambiguous;
                continue;
            }
            const bool drawn = frame.GetPixel(x, y) != kBackground;
            ASSERT_EQ(drawn, margin > 0) << "pixel " << x << ", " << y << " maps to " << p.x << ", " << p.y;
            if (drawn) {
                ASSERT_EQ(frame.GetPixel(x, y).g, 0);
            }
        }
    }
    // Keeps the exemption small: a transform that put many centres on an edge would otherwise
    // leave the test with little to check.
    EXPECT_LT(ambiguous, 8);
}

// FractionalRectangle spans y from 4.75 to 5.35, between the row centres 4.5 and 5.5, so it has to
// draw nothing. In the braced matrix of Sheared the first three numbers give x' = x + 0.7y + 20
// and the last three give y' = 0.2x + y + 5.
INSTANTIATE_TEST_SUITE_P(
    Quads, RasterizerCoverage,
    ::testing::Values(
        CoverageCase{"RotatedAcrossTheLeftEdge", Affine2D::Translation(-6, 10) * Affine2D::Rotation(30), 20, 14},
        CoverageCase{"RotatedOverTheUpperRightCorner", Affine2D::Translation(60, 44) * Affine2D::Rotation(200), 25, 9},
        CoverageCase{"ScaledBelowTheBottom", Affine2D::Translation(12.3f, -7.7f) * Affine2D::Scale(2.5f, 1.5f), 9, 9},
        CoverageCase{"Sheared", Affine2D{1, 0.7f, 20, 0.2f, 1, 5}, 10.5f, 12.25f},
        CoverageCase{"FractionalRectangle", Affine2D::Translation(3.25f, 4.75f), 7.5f, 0.6f},
        CoverageCase{"Thin", Affine2D::Translation(10, 10) * Affine2D::Rotation(37), 30, 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

struct CoverCase {
    const char* name;
    Affine2D transform;
    int w, h;
    bool covers;
};
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}
class RasterizerCovers : public RasterizerTest, public ::testing::WithParamInterface<CoverCase> {};

// What QuadCovers promises is what an opaque draw of the quad does to the frame: every pixel set.
TEST_P(RasterizerCovers, SaysWhetherAQuadReachesEveryPixel) {
    const CoverCase& c = GetParam();
    const RectInt area = frame.Bounds();
    EXPECT_EQ(Rasterizer::QuadCovers(c.transform, c.w, c.h, area), c.covers);
    raster.DrawImage(Solid(c.w, c.h, {200, 0, 0, 255}), {0, 0, c.w, c.h}, c.transform);
    // Only a promise of coverage is checked against pixels. A false answer may be merely cautious,
    // since some of the quads reported as not covering do reach the whole frame geometrically.
    if (c.covers) {
        EXPECT_EQ(CountChanged(), area.width * area.height);
    }
}

// ScaledWithAPixelToSpare runs from -1 to 65 across and from -1 to 49 up, a pixel beyond the frame
// on every side, while ScaledToTheEdge ends exactly at 64 x 48 and is answered with false. Turned
// spans -8 to 72 by -16 to 64, yet it is also expected to give false because of its quarter turn.
INSTANTIATE_TEST_SUITE_P(
    Quads, RasterizerCovers,
    ::testing::Values(
        CoverCase{"ExactFit", Affine2D::Translation(0, 0), 64, 48, true},
        CoverCase{"ExactFitAHairOff", Affine2D::Translation(0.01f, -0.02f), 64, 48, true},
        CoverCase{"OnePixelShort", Affine2D::Translation(1, 0), 64, 48, false},
        CoverCase{"OneRowShort", Affine2D::Translation(0, 0), 64, 47, false},
        CoverCase{"LargerAndOffset", Affine2D::Translation(-5, -3), 80, 60, true},
        CoverCase{"ScaledWithAPixelToSpare", Affine2D::Translation(-1, -1) * Affine2D::Scale(2, 2), 33, 25, true},
        CoverCase{"ScaledToTheEdge", Affine2D::Scale(2, 2), 32, 24, false},
        CoverCase{"Mirrored", Affine2D::Translation(66, -2) * Affine2D::Scale(-1.5f, 1.5f), 46, 35, true},
        CoverCase{"Turned", Affine2D::Translation(32, 24) * Affine2D::Rotation(90) * Affine2D::Translation(-40, -40),
                  80, 80, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RasterizerTest, QuadsSharingAnEdgeNeitherOverlapNorLeaveAGap) {
    // On black, the red channel alone tells how often a pixel was covered: half-transparent white
    // gives 128 after one fill and roughly 192 after two.
    frame.Clear(Color32{0, 0, 0, 255});
    const Affine2D a = Affine2D::Translation(20, 6) * Affine2D::Rotation(33);
    // The offset is multiplied on the right, so it acts in the first quad's own axes: the second
    // quad begins exactly at local x = 12, where the first one ends, whatever the rotation.
    const Affine2D b = a * Affine2D::Translation(12, 0);
    raster.FillQuad(a, {12, 12}, Color{1, 1, 1, 0.5f});
    raster.FillQuad(b, {12, 12}, Color{1, 1, 1, 0.5f});
    int once = 0, twice = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const int v = frame.GetPixel(x, y).r;
            once += v == 128;
            twice += v > 128;
        }
    }
    EXPECT_EQ(twice, 0);
    // Two squares of 12 x 12 have a joint area of 288. A gap along the shared edge would lower
    // this count, and an overlap would show up in twice.
    EXPECT_NEAR(once, 288, 16);
}

TEST_F(RasterizerTest, FillRectCoversPixelCentresInside) {
    // The rectangle spans x 1.5 to 3.5, so centre 1.5 on the left edge counts as inside and centre
    // 3.5 on the right edge does not, leaving columns 1 and 2. Vertically it spans 2.4 to 4.4,
    // which holds the centres 2.5 and 3.5 of rows 2 and 3.
    raster.FillRect(Rect(1.5f, 2.4f, 2, 2), Color::white());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x <= 2 && y >= 2 && y <= 3;
            EXPECT_EQ(frame.GetPixel(x, y) == (Color32{255, 255, 255, 255}), inside) << x << ", " << y;
        }
    }
    // Covers x 16 to 20 and y 17 to 20, so pixel (16, 17) is its lowest corner, pixel (20, 20) is
    // already outside, and 4 * 3 = 12 pixels are added.
    raster.FillRect(Rect(20, 20, -4, -3), Color::white()); // negative sizes extend down and left
    EXPECT_EQ(frame.GetPixel(16, 17), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(frame.GetPixel(20, 20), kBackground);
    EXPECT_EQ(CountChanged(), 4 + 12);
}

TEST_F(RasterizerTest, FortyFiveDegreeTurnKeepsTheArea) {
    const Image img = Solid(16, 16, {0, 200, 0, 255});
    raster.DrawImage(img, {0, 0, 16, 16},
                     Affine2D::Translation(32, 24) * Affine2D::Rotation(45) * Affine2D::Translation(-8, -8));
    EXPECT_NEAR(CountChanged(), 256, 20);
    EXPECT_EQ(frame.GetPixel(32, 24), (Color32{0, 200, 0, 255}));
    // The turned square holds points whose horizontal and vertical distances from (32, 24) add up
    // to at most 8 * sqrt(2), about 11.3. This pixel's centre is 7.5 away on both axes, a sum of
    // 15.
    EXPECT_EQ(frame.GetPixel(32 + 7, 24 + 7), kBackground); // the bounding box's corner stays empty
}

// ---- Colour --------------------------------------------------------------------------------

struct BlendCase {
    const char* name;
    Color32 source; // straight alpha
    Color tint;
    float alpha;
    Color32 target; // premultiplied
    Color32 expected;
    // Largest allowed difference per channel; 0 marks cases that must come out exactly, such as
    // opaque and fully transparent sources.
    int tolerance;
};
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class RasterizerBlending : public RasterizerTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RasterizerBlending, SourceOverGivesTheExpectedPixel) {
    const BlendCase& c = GetParam();
    frame.Clear(c.target);
    QuadPaint paint;
    paint.tint = c.tint;
    paint.alpha = c.alpha;
    // 13 pixels wide, so the vector loops and their scalar tails both run.
    raster.DrawImage(Solid(13, 2, c.source.Premultiplied()), {0, 0, 13, 2}, Affine2D::Translation(1, 1), paint);
    for (int x = 1; x < 14; ++x) {
        const Color32 got = frame.GetPixel(x, 1);
        EXPECT_NEAR(got.r, c.expected.r, c.tolerance) << "x " << x;
        EXPECT_NEAR(got.g, c.expected.g, c.tolerance);
        EXPECT_NEAR(got.b, c.expected.b, c.tolerance);
        EXPECT_NEAR(got.a, c.expected.a, c.tolerance);
    }
    // The image starts at x = 1, so this pixel shows whether a loop writes before the beginning of
    // its run.
    EXPECT_EQ(frame.GetPixel(0, 1), c.target);
}

constexpr Color32 kBlue{0, 0, 255, 255};
// For a premultiplied source the result is source + target * (1 - source alpha). In
// OverATranslucentTarget the source becomes (128, 0, 0, 128), so about half of the target stays:
// blue is 128 * 127 / 255, about 64, and alpha is 128 + 64 = 192.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterizerBlending,
    ::testing::Values(
        BlendCase{"OpaqueReplaces", {255, 0, 0, 255}, Color::white(), 1, kBlue, {255, 0, 0, 255}, 0},
        BlendCase{"TransparentKeeps", {0, 0, 0, 0}, Color::white(), 1, kBlue, kBlue, 0},
        BlendCase{"TransparentWithColourKeeps",
                  {255, 255, 255, 0},
                  Color::white(),
                  1,
                  {9, 99, 199, 222},
                  {9, 99, 199, 222},
                  0},
        BlendCase{"HalfAlphaMixes", {255, 0, 0, 128}, Color::white(), 1, kBlue, {128, 0, 127, 255}, 1},
        BlendCase{"ExtraAlphaMixes", {255, 0, 0, 255}, Color::white(), 0.5f, kBlue, {128, 0, 127, 255}, 1},
        BlendCase{"ZeroExtraAlphaKeeps", {255, 0, 0, 255}, Color::white(), 0, kBlue, kBlue, 0},
        BlendCase{"TintMultiplies", {255, 255, 255, 255}, Color{1, 0.5f, 0, 1}, 1, kBlue, {255, 128, 0, 255}, 0},
        BlendCase{
            "TintAlphaMixes", {255, 255, 255, 255}, Color{1, 1, 1, 0.5f}, 1, {0, 0, 0, 255}, {128, 128, 128, 255}, 1},
        BlendCase{
            "OverATranslucentTarget", {255, 0, 0, 128}, Color::white(), 1, {0, 0, 128, 128}, {128, 0, 64, 192}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RasterizerTest, LaterDrawsGoOverEarlierOnes) {
    raster.FillRect(Rect(0, 0, 10, 10), Color::red());
    raster.DrawImage(Solid(10, 10, {0, 255, 0, 255}), {0, 0, 10, 10}, Affine2D::Translation(5, 5));
    EXPECT_EQ(frame.GetPixel(7, 7), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(frame.GetPixel(2, 2), (Color32{255, 0, 0, 255}));
    // Returning to a fill after an image checks that order holds between different kinds of draw
    // as well as within one kind.
    raster.FillRect(Rect(6, 6, 2, 2), Color::red());
    EXPECT_EQ(frame.GetPixel(7, 7), (Color32{255, 0, 0, 255}));
}

TEST_F(RasterizerTest, MaskDrawsItsColourByCoverage) {
    frame.Clear(kBlue);
    Image mask(3, 1, PixelFormat::Alpha8);
    // The mask format carries coverage in alpha alone; the colour of the result comes from the
    // colour passed to DrawMask.
    mask.SetPixel(0, 0, {0, 0, 0, 0});
    mask.SetPixel(1, 0, {0, 0, 0, 128});
    mask.SetPixel(2, 0, {0, 0, 0, 255});
    raster.DrawMask(mask, {0, 0, 3, 1}, Affine2D::Translation(0, 0), Color::red());
    EXPECT_EQ(frame.GetPixel(0, 0), kBlue);
    EXPECT_NEAR(frame.GetPixel(1, 0).r, 128, 1);
    EXPECT_NEAR(frame.GetPixel(1, 0).b, 127, 1);
    EXPECT_EQ(frame.GetPixel(2, 0), (Color32{255, 0, 0, 255}));
    // Coverage and colour alpha multiply: full coverage at 0.5 gives the same 128 that half
    // coverage gave with an opaque colour. Row 1 is used because it is still plain blue.
    raster.DrawMask(mask, {0, 0, 3, 1}, Affine2D::Translation(0, 1), Color{1, 0, 0, 0.5f});
    EXPECT_NEAR(frame.GetPixel(2, 1).r, 128, 1);
}

// ---- Clipping and bad input --------------------------------------------------------------------

TEST_F(RasterizerTest, ClipRectLimitsEveryKindOfDraw) {
    // The numbers are x, y, width and height, so columns 5 to 14 and rows 6 to 13 remain drawable.
    raster.SetClipRect({5, 6, 10, 8});
    raster.FillRect(Rect(0, 0, 64, 48), Color::white());
    raster.DrawImage(Solid(20, 20, {0, 0, 0, 255}), {0, 0, 20, 20},
                     Affine2D::Translation(10, 10) * Affine2D::Rotation(10));
    Image mask(30, 30, PixelFormat::Alpha8);
    mask.Fill({0, 0, 0, 255});
    raster.DrawMask(mask, {0, 0, 30, 30}, Affine2D::Translation(0, 0), Color::green());
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const bool inside = RectInt{5, 6, 10, 8}.Contains(x, y);
            // Checks both directions: the fill and the mask each cover the whole clip rectangle,
            // so every pixel inside has to change, and every pixel outside has to stay even though
            // all three draws reach beyond it.
            ASSERT_EQ(frame.GetPixel(x, y) != kBackground, inside) << x << ", " << y;
        }
    }
    raster.ClearClipRect();
    raster.FillRect(Rect(0, 0, 1, 1), Color::white());
    EXPECT_EQ(frame.GetPixel(0, 0), (Color32{255, 255, 255, 255}));
}

TEST_F(RasterizerTest, DegenerateTransformsDrawNothing) {
    const Image img = Solid(8, 8, {255, 255, 255, 255});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In order: a zero axis, a matrix whose rows are multiples of each other (1 * 4 - 2 * 2 = 0),
    // a NaN offset, a quad far smaller than a pixel that reaches no centre, and two placed far
    // away. An offset of 1e30 does not fit an int, so it has to be rejected or clamped before any
    // conversion, which would otherwise be undefined behaviour.
    for (const Affine2D& m : {Affine2D::Scale(0, 1), Affine2D{1, 2, 3, 2, 4, 6}, Affine2D::Translation(nan, 3),
                              Affine2D::Scale(1e-9f, 1e-9f), Affine2D::Translation(1e30f, 1e30f),
                              Affine2D::Translation(-1e9f, 5) * Affine2D::Rotation(10)}) {
        raster.DrawImage(img, {0, 0, 8, 8}, m);
        raster.FillQuad(m, {8, 8}, Color::white());
    }
    EXPECT_EQ(CountChanged(), 0);
}

// DrawImage takes only Rgba32 and DrawMask only Alpha8. A source rectangle must lie within its
// image: starting at column 1 with width 4 runs past a 4-wide picture. An empty rectangle at the
// far corner (4, 4) is still within bounds and is accepted.
TEST_F(RasterizerTest, WrongSourceFormatOrRectangleThrows) {
    const Image rgba = Solid(4, 4, {1, 1, 1, 1});
    const Image mask(4, 4, PixelFormat::Alpha8);
    EXPECT_THROW(raster.DrawImage(mask, {0, 0, 4, 4}, Affine2D()), ArgumentException);
    EXPECT_THROW(raster.DrawMask(rgba, {0, 0, 4, 4}, Affine2D(), Color::white()), ArgumentException);
    EXPECT_THROW(raster.DrawImage(rgba, {1, 0, 4, 4}, Affine2D()), ArgumentOutOfRangeException);
    EXPECT_THROW(raster.DrawMask(mask, {0, -1, 2, 2}, Affine2D(), Color::white()), ArgumentOutOfRangeException);
    EXPECT_NO_THROW(raster.DrawImage(rgba, {4, 4, 0, 0}, Affine2D()));
}

// ---- Stretched runs take short cuts with the same pixels ------------------------------------------------

// The picture turned a quarter: the same bilinear samples through the general path.
Image Transposed(const Image& img) {
    Image out(img.Height(), img.Width(), PixelFormat::Rgba32);
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            // Texel (x, y) moves to (y, x), which is why width and height trade places in the new
            // image.
            out.SetPixel(y, x, img.GetPixel(x, y));
        }
    }
    return out;
}

TEST(RasterizerShortCuts, StretchedRunsMatchTheGeneralFilter) {
    // Rows of one colour each (a sliced panel's edge stretched along) and columns of noise (its side stretched up).
    Image rows(24, 9, PixelFormat::Rgba32), noise(12, 9, PixelFormat::Rgba32);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 24; ++x) {
            rows.SetPixel(x, y,
                          Color32{static_cast<uint8_t>(y * 25), 90, static_cast<uint8_t>(200 - y * 9),
                                  static_cast<uint8_t>(255 - y * 20)}
                              .Premultiplied());
        }
        for (int x = 0; x < 12; ++x) {
            noise.SetPixel(x, y,
                           Color32{static_cast<uint8_t>(x * 19 + y * 7), static_cast<uint8_t>(x * y * 5), 77,
                                   static_cast<uint8_t>(120 + x * 11)}
                               .Premultiplied());
        }
    }
    // Rows of one colour but for a single texel somewhere along them (the last row has none): the short cut must
    // see it wherever it lies, at the ends, in the middle, on either side of a block boundary of the scan. Not
    // scaled up and on texel centres vertically, so the turned copy rounds as the direct one does.
    const int specksAt[] = {1, 5, 31, 32, 33, 40, 52, 68, 69};
    Image specks(70, 10, PixelFormat::Rgba32);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 70; ++x) {
            // The row test must come first: specksAt has nine entries, so the tenth row would read
            // past its end. That row stays one colour throughout.
            const bool speck = y < 9 && x == specksAt[y];
            specks.SetPixel(x, y, speck ? Color32{250, 20, 30, 255} : Color32{40, 160, 90, 255});
        }
    }
    struct Case {
        const Image* picture;
        Vector2 scale;
    };
    // Rows scaled by 31 would be 744 pixels wide, so that case also runs off the right side of the
    // 400-pixel target.
    const Case cases[] = {{&rows, {7.3f, 5.1f}},   {&rows, {31.0f, 1.0f}},  {&noise, {1.0f, 6.7f}},
                          {&noise, {1.0f, 13.0f}}, {&specks, {5.2f, 1.0f}}, {&specks, {2.6f, 1.0f}}};
    for (const Case& c : cases) {
        const Image& img = *c.picture;
        const Image turned = Transposed(img);
        RenderTarget direct(400, 160), general(400, 160);
        direct.Clear(Color{0.1f, 0.2f, 0.3f, 1});
        general.Clear(Color{0.1f, 0.2f, 0.3f, 1});
        QuadPaint paint;
        // A tint with alpha below 1 makes the comparison cover tinting and blending after the
        // filter, not just the sampled colours.
        paint.tint = Color{1, 0.8f, 0.6f, 0.9f};
        Rasterizer(direct).DrawImage(img, {0, 0, img.Width(), img.Height()},
                                     Affine2D::Translation(5, 3) * Affine2D::Scale(c.scale.x, c.scale.y), paint);
        // Turned back by swapping the axes: x' = y, y' = x.
        const Affine2D swap{0, 1, 0, 1, 0, 0};
        // The swap acts first and puts each turned texel back where its original lies, so both
        // draws cover the same pixels. Moving right along an output row now walks along the y axis
        // of the turned picture, so the runs that are constant or unscaled in the direct draw do
        // not appear as such here.
        Rasterizer(general).DrawImage(turned, {0, 0, turned.Width(), turned.Height()},
                                      Affine2D::Translation(5, 3) * Affine2D::Scale(c.scale.x, c.scale.y) * swap,
                                      paint);
        int same = 0;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 400; ++x) {
                ASSERT_EQ(direct.GetPixel(x, y), general.GetPixel(x, y))
                    << x << ", " << y << " at scale " << c.scale.x << " x " << c.scale.y;
                // Counts pixels that differ from the cleared colour, so that two draws which both
                // left the target empty cannot pass as equal.
                same += direct.GetPixel(x, y) != Color32::FromColor(Color{0.1f, 0.2f, 0.3f, 1});
            }
        }
        EXPECT_GT(same, 500);
    }
}

// The bilinear filter by its definition: weights of 8 bits from the position rounded to 1/256 texel, taps
// clamped to the picture, the pass along x first, each pass truncating.
Color32 TwoPassSample(const Image& img, double u, double v) {
    // Splits a position into two neighbouring texels and the weight of the second. For t = 2.25, s
    // is 448, i is 1 and the weight is 192, so texel 2 gets three quarters, its centre 2.5 being
    // closer than 1.5.
    auto tap = [](double t, int size, int& i0, int& i1) {
        const int s = static_cast<int>(std::floor((t - 0.5) * 256 + 0.5));
        // Has to round down, not toward zero. Near the left edge t = 0.125 gives s = -96 and i =
        // -1 with weight 160; with i = 0 the weight would be negative and wrap in the unsigned
        // result.
        const int i = static_cast<int>(std::floor(s / 256.0));
        // For positions within the picture i runs from -1 to size - 1, so the first tap can only
        // fall off the low end and the second only off the high end. Where one is clamped, both
        // name the same texel and the weight no longer matters.
        i0 = std::max(i, 0), i1 = std::min(i + 1, size - 1);
        return static_cast<uint32_t>(s - i * 256);
    };
    int u0, u1, v0, v1;
    const uint32_t fu = tap(u, img.Width(), u0, u1), fv = tap(v, img.Height(), v0, v1);
    auto lerp = [](Color32 p, Color32 q, uint32_t f) {
        // The weights add up to 256, so two equal inputs come back unchanged, and the largest sum,
        // 255 * 256, fits easily. The shift drops the fraction: 0 and 255 at weight 128 give 127.
        auto ch = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * (256 - f) + b * f) >> 8); };
        return Color32{ch(p.r, q.r), ch(p.g, q.g), ch(p.b, q.b), ch(p.a, q.a)};
    };
    // The order of the passes is part of the result: each one truncates, so blending along y first
    // could differ by one step in a channel.
    return lerp(lerp(img.GetPixel(u0, v0), img.GetPixel(u1, v0), fu),
                lerp(img.GetPixel(u0, v1), img.GetPixel(u1, v1), fu), fv);
}

TEST(RasterizerShortCuts, MagnifiedPicturesGiveTheTwoPassSamples) {
    // Opaque noise, so a drawn pixel is its sample; scales of powers of two keep every position exact.
    Image noise(13, 11, PixelFormat::Rgba32);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 13; ++x) {
            noise.SetPixel(x, y,
                           {static_cast<uint8_t>((x * 73 + y * 151) & 0xFF), static_cast<uint8_t>((x * y * 37) & 0xFF),
                            static_cast<uint8_t>((x * 29 + 200 - y * 17) & 0xFF), 255});
        }
    }
    const Color32 clear{0, 0, 0, 0};
    struct Case {
        Vector2 scale, at;
    };
    // Taller and wider than the picture, upside down, and mirrored.
    const Case cases[] = {
        {{4, 4}, {3, 2}}, {{2, 8}, {5, -7}}, {{8, 2}, {-9, 4}}, {{4, -4}, {2, 60}}, {{-2, 4}, {40, 1}}};
    for (const Case& c : cases) {
        RenderTarget target(56, 64);
        target.Clear(Color{0, 0, 0, 0});
        Rasterizer(target).DrawImage(noise, {0, 0, 13, 11},
                                     Affine2D::Translation(c.at.x, c.at.y) * Affine2D::Scale(c.scale.x, c.scale.y));
        int drawn = 0;
        for (int y = 0; y < target.Height(); ++y) {
            for (int x = 0; x < target.Width(); ++x) {
                // Undoes the placement for the pixel's centre: with scale 4 and offset 3, pixel 3
                // maps to 0.5 / 4 = 0.125. A negative scale needs no special case, as the division
                // flips the sign.
                const double u = (x + 0.5 - c.at.x) / c.scale.x, v = (y + 0.5 - c.at.y) / c.scale.y;
                // Offsets and scaled sizes are whole numbers, so pixel centres stay half a pixel
                // away from the picture's edges and this test is never a close call.
                const bool inside = u >= 0 && u < noise.Width() && v >= 0 && v < noise.Height();
                ASSERT_EQ(target.GetPixel(x, y), inside ? TwoPassSample(noise, u, v) : clear)
                    << x << ", " << y << " at scale " << c.scale.x << " x " << c.scale.y;
                drawn += inside;
            }
        }
        EXPECT_GT(drawn, 800);
    }

    // Clip planes start each row somewhere else: the pixels the planes keep are the unclipped ones.
    const Affine2D at = Affine2D::Translation(1, 2) * Affine2D::Scale(4, 4);
    RenderTarget whole(56, 48), clipped(56, 48), kept(56, 48);
    for (RenderTarget* t : {&whole, &clipped, &kept}) {
        t->Clear(Color{0, 0, 0, 0});
    }
    Rasterizer(whole).DrawImage(noise, {0, 0, 13, 11}, at);
    const std::vector<ClipPlane> planes{{1, -0.7, -3, false}, {-0.4, -1, 50, false}};
    Rasterizer cut(clipped), fill(kept);
    cut.SetClipPlanes(planes);
    fill.SetClipPlanes(planes);
    cut.DrawImage(noise, {0, 0, 13, 11}, at);
    // Filling the same quad under the same planes records which pixels survive the cut. The check
    // then needs no clipping formula of its own, only that image and fill agree on coverage.
    fill.FillQuad(at, {13, 11}, Color::white());
    int inside = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 56; ++x) {
            const bool in = kept.GetPixel(x, y) != clear;
            // A run that starts later in a row must still sample at its true position; a start
            // computed from the unclipped row would shift the picture against the whole one.
            ASSERT_EQ(clipped.GetPixel(x, y), in ? whole.GetPixel(x, y) : clear) << x << ", " << y;
            inside += in;
        }
    }
    EXPECT_GT(inside, 300);
}

// ---- Every instruction set gives the same pixels ----------------------------------------------

// A scene that runs every loop: snapped and filtered quads, tails of odd length, tints, extra alpha, translucent
// fills, masks, on a translucent target.
RenderTarget DrawMixedScene(KernelSet set) {
    RenderTarget frame(131, 77);
    Rasterizer raster(frame, set);
    raster.Clear(Color{0.2f, 0.3f, 0.4f, 0.9f});
    Image art(37, 29, PixelFormat::Rgba32);
    for (int y = 0; y < 29; ++y) {
        for (int x = 0; x < 37; ++x) {
            // Columns 0 to 4 are fully transparent, 31 to 36 opaque and those between have mixed
            // alpha, so each row passes through all three kinds of source pixel.
            const uint8_t a = static_cast<uint8_t>(x < 5 ? 0 : x > 30 ? 255 : (x * 37 + y * 11) & 0xFF);
            art.SetPixel(x, y,
                         Color32{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 9), 200, a}.Premultiplied());
        }
    }
    Image mask(19, 11, PixelFormat::Alpha8);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 19; ++x) {
            mask.SetPixel(x, y, {0, 0, 0, static_cast<uint8_t>((x * 29 + y * 53) & 0xFF)});
        }
    }
    for (int i = 0; i < 12; ++i) {
        QuadPaint paint;
        // The periods 3, 4 and 5 are mixed so that settings meet in different combinations: alpha
        // is lowered at 0, 3, 6 and 9, the tint applies at 1, 5 and 9, and the picture is rotated
        // at 2 and 7.
        paint.alpha = i % 3 == 0 ? 0.6f : 1.0f;
        paint.tint = i % 4 == 1 ? Color{1, 0.4f, 0.7f, 0.9f} : Color::white();
        const Affine2D at = Affine2D::Translation(static_cast<float>(i * 9 - 10), static_cast<float>(i * 5 - 6));
        raster.DrawImage(art, {0, 0, 37, 29}, i % 5 == 2 ? at * Affine2D::Rotation(i * 17.0f) : at, paint);
        raster.DrawImage(art, {3, 2, 20, 20}, at * Affine2D::Scale(1.7f, 0.8f), paint);
        // Narrowed along rows, as pictures fitted to a panel are: row-constant weights, clamped at the right edge.
        raster.DrawImage(art, {0, 0, 37, 29}, at * Affine2D::Scale(0.7f, 1.3f), paint);
        raster.DrawMask(mask, {0, 0, 19, 11}, at * (i % 2 ? Affine2D::Rotation(25) : Affine2D()),
                        Color{0.9f, 0.1f, 0.5f, 0.8f});
        raster.FillQuad(at * Affine2D::Rotation(i * 11.0f), {23, 7}, Color{0.1f, 0.9f, 0.2f, 0.35f});
    }
    // Shrunk and stretched along rows from inside a larger picture at many widths and offsets, so that samples
    // clamped at either edge of the part fall inside every step of the wide loops: the texels beyond differ.
    for (int i = 0; i < 16; ++i) {
        // Runs from 0.55 to 1.60, so the 27-texel part is drawn between about 15 and 43 pixels
        // wide, both shrunk and magnified.
        const float scale = 0.55f + 0.07f * static_cast<float>(i);
        raster.DrawImage(art, {6, 1, 27, 25},
                         Affine2D::Translation(static_cast<float>(i % 4) * 0.3f + 1, static_cast<float>(i) * 4.5f) *
                             Affine2D::Scale(scale, 0.8f));
    }
    // Glyph-like coverage: runs of none and full beside edges, in an opaque colour and a translucent one.
    Image glyphs(45, 9, PixelFormat::Alpha8);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 45; ++x) {
            // Runs of eight texels that shift from row to row: empty, full, then a ramp. The ramp
            // peaks at 44 * 5 + 8 = 228, so it never wraps.
            const int band = (x / 8 + y) % 3;
            glyphs.SetPixel(x, y, {0, 0, 0, static_cast<uint8_t>(band == 0 ? 0 : band == 1 ? 255 : x * 5 + y)});
        }
    }
    raster.DrawMask(glyphs, {0, 0, 45, 9}, Affine2D::Translation(3, 40), Color{0.2f, 0.3f, 0.9f, 1});
    // Leaving out the first column shifts the eight-texel runs by one against the start of the
    // drawn row.
    raster.DrawMask(glyphs, {1, 0, 44, 9}, Affine2D::Translation(60, 52), Color{0.8f, 0.6f, 0.1f, 0.5f});
    // A clip mask and clip planes over a sprite, a fill and coverage.
    raster.SetClipMask(&mask, 40, 20);
    raster.SetClipPlanes({{1, -0.5, -30, false}});
    raster.DrawImage(art, {0, 0, 37, 29}, Affine2D::Translation(35, 15));
    raster.FillQuad(Affine2D::Translation(38, 18), {30, 20}, Color{0.9f, 0.9f, 0.1f, 0.7f});
    raster.DrawMask(glyphs, {0, 0, 45, 9}, Affine2D::Translation(36, 22), Color{0.2f, 0.3f, 0.9f, 1});
    // The mask was passed by address and is destroyed before raster when the function ends, so it
    // is detached first.
    raster.SetClipMask(nullptr);
    raster.ClearClipPlanes();
    return frame;
}

class RasterizerKernelSets : public ::testing::TestWithParam<KernelSet> {};

TEST_P(RasterizerKernelSets, MatchTheScalarLoopsByteForByte) {
    if (!IsKernelSetSupported(GetParam())) {
        // Skipping comes before any drawing, since running instructions that the processor lacks
        // would end the whole test program.
        GTEST_SKIP() << "this processor lacks the instruction set";
    }
    // The scene depends on nothing but its argument, so a difference between the two frames can
    // only come from the chosen loops.
    const RenderTarget reference = DrawMixedScene(KernelSet::Scalar);
    const RenderTarget candidate = DrawMixedScene(GetParam());
    RenderTarget probe(1, 1);
    // Confirms that the requested set is really in use; a silent fallback to the scalar loops
    // would make the comparison pass without testing anything.
    ASSERT_EQ(Rasterizer(probe, GetParam()).Kernels(), GetParam());
    for (int y = 0; y < reference.Height(); ++y) {
        for (int x = 0; x < reference.Width(); ++x) {
            ASSERT_EQ(candidate.GetPixel(x, y), reference.GetPixel(x, y)) << x << ", " << y;
        }
    }
}

// Scalar is left out because it is the reference. The naming lambda knows just these two values
// and would call any further set Avx2, giving a duplicate name, so it has to grow together with
// the list.
INSTANTIATE_TEST_SUITE_P(Sets, RasterizerKernelSets, ::testing::Values(KernelSet::Sse2, KernelSet::Avx2),
                         [](const auto& info) { return info.param == KernelSet::Sse2 ? "Sse2" : "Avx2"; });

} // namespace
