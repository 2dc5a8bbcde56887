#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Fixture.h"

using namespace engine;

namespace {

class TextureTest : public testsupport::EngineTest {
protected:
    Texture& texture = Eng().CreateAsset<Texture>("Dress");
};

TEST_F(TextureTest, StoresStraightAlphaAndDrawsItPremultiplied) {
    Image pixels(2, 1, PixelFormat::Rgba32);
    pixels.SetPixel(0, 0, {255, 0, 0, 128});
    pixels.SetPixel(1, 0, {0, 255, 0, 0});
    texture.SetPixels(pixels);
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(texture.PremultipliedPixels().GetPixel(0, 0), (Color32{128, 0, 0, 128}));

    RenderTarget frame(2, 1);
    frame.Clear(Color::white());
    Rasterizer(frame).DrawTexture(texture, Affine2D::Translation(0, 0));
    EXPECT_NEAR(frame.GetPixel(0, 0).r, 255, 1);
    EXPECT_NEAR(frame.GetPixel(0, 0).g, 127, 1);
    EXPECT_EQ(frame.GetPixel(1, 0), (Color32{255, 255, 255, 255})); // its colour does not leak through alpha 0
}

TEST_F(TextureTest, PremultipliesEveryChannelByItsOwnAlpha) {
    const Color32 cases[] = {{10, 200, 255, 0},    {10, 200, 255, 255}, {255, 128, 3, 1},   {91, 17, 250, 77},
                             {255, 255, 255, 254}, {0, 0, 0, 0},        {200, 100, 50, 128}};
    // Runs of four opaque and four transparent pixels (coloured, so a block left as it is shows), a run of four
    // with one exception each way, then the cases, the last few past any run of four.
    std::vector<Color32> row;
    for (const Color32 c : {Color32{1, 2, 3, 255}, Color32{9, 8, 7, 0}, Color32{90, 80, 70, 255}}) {
        for (int k = 0; k < 4; ++k) {
            row.push_back(c);
        }
    }
    row[9] = {50, 60, 70, 200};
    row[14] = {50, 60, 70, 0};
    row.insert(row.end(), std::begin(cases), std::end(cases));
    Image pixels(static_cast<int>(row.size()), 1, PixelFormat::Rgba32);
    // Written twice at one size: the second picture replaces every pixel of the first.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < pixels.Width(); ++i) {
            pixels.SetPixel(i, 0, row[static_cast<size_t>(pass == 0 ? pixels.Width() - 1 - i : i)]);
        }
        texture.SetPixels(pixels);
        for (int i = 0; i < pixels.Width(); ++i) {
            EXPECT_EQ(texture.PremultipliedPixels().GetPixel(i, 0), pixels.GetPixel(i, 0).Premultiplied())
                << pass << ", " << i;
        }
    }
}

TEST_F(TextureTest, AChangedPixelShowsInTheNextDraw) {
    Image pixels(1, 1, PixelFormat::Rgba32);
    pixels.Fill({0, 0, 255, 255});
    texture.SetPixels(pixels);
    RenderTarget frame(1, 1);
    Rasterizer raster(frame);
    raster.DrawTexture(texture, Affine2D());
    EXPECT_EQ(frame.GetPixel(0, 0), (Color32{0, 0, 255, 255}));
    const uint64_t version = texture.Version();
    texture.SetPixel(0, 0, {255, 255, 0, 255});
    EXPECT_GT(texture.Version(), version);
    raster.DrawTexture(texture, Affine2D());
    EXPECT_EQ(frame.GetPixel(0, 0), (Color32{255, 255, 0, 255}));
}

TEST_F(TextureTest, ASizedTextureIsTransparentUntilWritten) {
    texture.SetSize(3, 2);
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_TRUE(texture.Pixels().Empty());
    EXPECT_EQ(texture.GetPixel(2, 1), (Color32{0, 0, 0, 0}));
    RenderTarget frame(3, 2);
    frame.Clear(Color::black());
    Rasterizer(frame).DrawTexture(texture, Affine2D());
    EXPECT_EQ(frame.GetPixel(1, 1), (Color32{0, 0, 0, 255}));

    texture.SetPixel(2, 1, {1, 2, 3, 4});
    EXPECT_EQ(texture.GetPixel(2, 1), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_THROW(texture.GetPixel(3, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(texture.SetPixel(0, -1, {}), ArgumentOutOfRangeException);
}

TEST_F(TextureTest, LoadsAPngWithItsAlpha) {
    Image pixels(3, 2, PixelFormat::Rgba32);
    pixels.SetPixel(0, 1, {10, 20, 30, 40});
    pixels.SetPixel(2, 0, {200, 100, 50, 255});
    texture.LoadPngBytes(PngWriter().Encode(pixels));
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.GetPixel(0, 1), (Color32{10, 20, 30, 40}));
    EXPECT_EQ(texture.GetPixel(2, 0), (Color32{200, 100, 50, 255}));
    EXPECT_THROW(texture.LoadPngBytes({1, 2, 3}), IOException);
    EXPECT_EQ(texture.GetPixel(0, 1), (Color32{10, 20, 30, 40})); // a failed load keeps the pixels
}

TEST_F(TextureTest, RgbPixelsBecomeOpaque) {
    Image rgb(1, 1, PixelFormat::Rgb24);
    rgb.SetPixel(0, 0, {9, 8, 7});
    texture.SetPixels(rgb);
    EXPECT_EQ(texture.Pixels().Format(), PixelFormat::Rgba32);
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{9, 8, 7, 255}));
}

} // namespace
