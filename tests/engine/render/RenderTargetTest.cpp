/*
 * Checks how RenderTarget stores, clears and hands back pixels. Frames are filled by SetPixel or
 * through a Rasterizer, read back as an Image, and in two tests sent on through PngWriter and a
 * decoder. Row 0 is the bottom row in a frame and in an Image but the top row in a PNG file, so
 * the expected row numbers flip where a file is decoded top-down.
 */
#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/render/PngReader.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

TEST(RenderTargetTest, ClearSetsEveryPixelPremultiplied) {
    RenderTarget frame(7, 5);
    frame.Clear(Color{1, 0.5f, 0, 1});
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // A channel of 0.5 is 0.5 * 255 = 127.5, which must round up to 128.
            ASSERT_EQ(frame.GetPixel(x, y), (Color32{255, 128, 0, 255}));
        }
    }
    // Colour is multiplied by alpha before it is stored: white at half alpha gives 1 * 0.5 in each
    // channel, so 128 four times, not 255 with an alpha of 128.
    frame.Clear(Color{1, 1, 1, 0.5f});
    EXPECT_EQ(frame.GetPixel(6, 4), (Color32{128, 128, 128, 128}));
}

// A frame whose top half is red and bottom half blue, drawn through the rasteriser in the engine's
// lower-left pixel space.
RenderTarget RedOverBlue(int width, int height) {
    RenderTarget frame(width, height);
    Rasterizer raster(frame);
    raster.Clear(Color::blue());
    // With y growing upwards, the rectangle that starts at height / 2 is the top half: for height
    // 10 it covers rows 5 to 9 and leaves 0 to 4 blue.
    raster.FillRect(Rect(0, height / 2.0f, static_cast<float>(width), height / 2.0f), Color::red());
    return frame;
}

TEST(RenderTargetTest, ReadBackRowZeroIsTheBottomRow) {
    const RenderTarget frame = RedOverBlue(8, 10);
    const Image rgb = frame.ReadPixels(RectInt{0, 0, 8, 10});
    ASSERT_EQ(rgb.Format(), PixelFormat::Rgb24);
    EXPECT_EQ(rgb.GetPixel(3, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(rgb.GetPixel(3, 4), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(rgb.GetPixel(3, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(rgb.GetPixel(3, 9), (Color32{255, 0, 0, 255}));
}

TEST(RenderTargetTest, ReadBackSavedAsPngIsUpright) {
    const RenderTarget frame = RedOverBlue(6, 8);
    const std::vector<uint8_t> png = PngWriter().Encode(frame.ReadPixels(Rect(0, 0, 6, 8)));
    int w = 0, h = 0;
    const std::vector<uint8_t> topDown = rendertest::DecodeTopDownRgba(png, &w, &h);
    // An unreadable header leaves w and h at 0, so these asserts end the test before fileRow can
    // index an empty vector.
    ASSERT_EQ(w, 6);
    ASSERT_EQ(h, 8);
    auto fileRow = [&](int r) { return Color32{topDown[r * w * 4], topDown[r * w * 4 + 1], topDown[r * w * 4 + 2]}; };
    EXPECT_EQ(fileRow(0), (Color32{255, 0, 0})) << "the picture's top must be the frame's red top half";
    EXPECT_EQ(fileRow(3), (Color32{255, 0, 0}));
    EXPECT_EQ(fileRow(4), (Color32{0, 0, 255}));
    EXPECT_EQ(fileRow(7), (Color32{0, 0, 255}));
}

TEST(RenderTargetTest, SnapshotCropReadsRowsFromTheOffsetUp) {
    // The story snapshot: a 1080 x 1080 square from y = 580 of a 1080 x 1920 frame.
    RenderTarget frame(1080, 1920);
    for (int y = 0; y < 1920; ++y) {
        // Steps of 97 keep the fill short, yet still write columns 0 and 97, the two examined
        // below.
        for (int x = 0; x < 1080; x += 97) {
            // A row number needs more than one byte, so red takes its low byte and green its high
            // byte: y = 580 is stored as 68 and 2, since 2 * 256 + 68 = 580.
            frame.SetPixel(
                x, y,
                {static_cast<uint8_t>(y & 0xFF), static_cast<uint8_t>(y >> 8), static_cast<uint8_t>(x & 0xFF), 255});
        }
    }
    const Image crop = frame.ReadPixels(Rect(0, 580, 1080, 1080));
    ASSERT_EQ(crop.Width(), 1080);
    ASSERT_EQ(crop.Height(), 1080);
    for (int row : {0, 1, 539, 1079}) {
        const int y = 580 + row;
        EXPECT_EQ(crop.GetPixel(97, row), (Color32{static_cast<uint8_t>(y & 0xFF), static_cast<uint8_t>(y >> 8), 97}))
            << "row " << row;
    }
    // The picture's top row is frame row 1659 once written out.
    const Image decoded = PngReader::Decode(PngWriter().Encode(crop));
    EXPECT_EQ(decoded.GetPixel(0, 1079), (Color32{1659 & 0xFF, 1659 >> 8, 0, 255}));
}

TEST(RenderTargetTest, ReadBackKeepsAlphaWhenAsked) {
    RenderTarget frame(4, 4);
    frame.SetPixel(1, 2, {10, 20, 30, 40});
    const Image rgba = frame.ReadPixelsRgba({1, 2, 2, 2});
    EXPECT_EQ(rgba.GetPixel(0, 0), (Color32{10, 20, 30, 40}));
    // Crop pixel (1, 1) is frame pixel (2, 3), which was not written: a new frame must start out
    // fully transparent.
    EXPECT_EQ(rgba.GetPixel(1, 1), (Color32{0, 0, 0, 0}));
}

TEST(RenderTargetTest, ReadBackOutsideTheFrameThrows) {
    RenderTarget frame(10, 10);
    // In turn: a negative x, a top edge at 6 + 5 = 11, a right edge at 8 + 3 = 11, and an empty
    // width.
    for (RectInt r : {RectInt{-1, 0, 5, 5}, RectInt{0, 6, 5, 5}, RectInt{8, 0, 3, 1}, RectInt{0, 0, 0, 4}}) {
        EXPECT_THROW(frame.ReadPixels(r), ArgumentOutOfRangeException) << r.x << "," << r.y;
    }
    EXPECT_NO_THROW(frame.ReadPixels(RectInt{0, 0, 10, 10}));
}

} // namespace
