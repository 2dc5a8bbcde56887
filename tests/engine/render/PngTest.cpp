/*
 * Checks the PNG writer and reader against each other and against libpng as an independent judge.
 * Round trips show that pixels survive, files encoded by libpng cover colour types the writer does
 * not produce, and damaged or hand-built files must be refused with an exception. Images here
 * count rows from the bottom while PNG files store the top row first, so several tests convert
 * between the two.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/base/BinaryGraph.h"
#include "engine/base/Exception.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "engine/render/PngReader.h"
#include "engine/render/PngWriter.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Fixture.h"
#include "tests/support/HeapPeak.h"

using namespace engine;

namespace {

// One picture to encode and decode. The level is the compression setting given to the writer and
// must not affect the pixels.
struct RoundTripCase {
    PixelFormat format;
    int width, height;
    int level;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << (c.format == PixelFormat::Rgb24    ? "RGB "
            : c.format == PixelFormat::Rgba32 ? "RGBA "
                                              : "grey ")
        << c.width << "x" << c.height << " level " << c.level;
}

class PngRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
    const RoundTripCase& c = GetParam();
    const Image original = rendertest::MakePicture(c.width, c.height, c.format, 7);
    PngWriter writer(PngWriter::Options{c.level});
    const std::vector<uint8_t> png = writer.Encode(original);

    // The engine reader gives RGBA; RGB reads back opaque, grey as grey.
    const Image decoded = PngReader::Decode(png);
    ASSERT_EQ(decoded.Width(), c.width);
    ASSERT_EQ(decoded.Height(), c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const Color32 o = original.GetPixel(x, y);
            // An Alpha8 picture is stored as grey, so a value of 90 comes back as 90, 90, 90 with
            // alpha 255. RGB gains a full alpha and RGBA must return unchanged.
            const Color32 expected = c.format == PixelFormat::Alpha8  ? Color32{o.a, o.a, o.a, 255}
                                     : c.format == PixelFormat::Rgb24 ? Color32{o.r, o.g, o.b, 255}
                                                                      : o;
            ASSERT_EQ(decoded.GetPixel(x, y), expected) << "at " << x << ", " << y;
        }
    }
    // A second encode with the same writer (reused buffers) gives the same bytes.
    EXPECT_EQ(writer.Encode(original), png);
}

// The sizes include a single pixel, odd sides and long thin shapes, where mistakes in row length
// or at the last row would show.
INSTANTIATE_TEST_SUITE_P(
    Formats, PngRoundTrip,
    ::testing::Values(RoundTripCase{PixelFormat::Rgb24, 97, 61, 1}, RoundTripCase{PixelFormat::Rgb24, 1, 1, 1},
                      RoundTripCase{PixelFormat::Rgb24, 300, 5, 6}, RoundTripCase{PixelFormat::Rgba32, 97, 61, 1},
                      RoundTripCase{PixelFormat::Rgba32, 2, 130, 12}, RoundTripCase{PixelFormat::Alpha8, 33, 17, 1}));

TEST(PngWriterTest, WritesTheTopRowFirstSoThePictureIsUpright) {
    Image img(4, 6, PixelFormat::Rgb24);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Rows 3 to 5 are the upper half because y grows upwards, so the red half has to come
            // first in the file.
            img.SetPixel(x, y, y >= 3 ? Color32{255, 0, 0} : Color32{0, 0, 255});
        }
    }
    int w = 0, h = 0;
    const std::vector<uint8_t> rgba = rendertest::DecodeTopDownRgba(PngWriter().Encode(img), &w, &h);
    ASSERT_EQ(rgba.size(), 4u * 6 * 4);
    EXPECT_EQ(rgba[0], 255); // first row of the file: red, the image's top
    EXPECT_EQ(rgba[2], 0);
    // Start of the sixth row: 5 rows of 4 pixels with 4 bytes each gives offset 80, and its blue
    // value sits at 82.
    const size_t last = static_cast<size_t>(5) * 4 * 4;
    EXPECT_EQ(rgba[last], 0);
    EXPECT_EQ(rgba[last + 2], 255);
}

TEST(PngWriterTest, RgbFileIsNoLargerThanLibpngDefaultsByMoreThanTenPercent) {
    const Image picture = rendertest::MakePicture(540, 540, PixelFormat::Rgb24, 3);
    const size_t ours = PngWriter().Encode(picture).size();
    // The same pixels encoded by libpng. Measuring against it avoids a fixed byte count that would
    // depend on the test picture.
    const size_t reference =
        rendertest::EncodeWithLibpng(540, 540, PNG_COLOR_TYPE_RGB, 8, rendertest::TopDownRows(picture)).size();
    // For a reference of 100000 bytes the writer may use up to 110000.
    EXPECT_LE(static_cast<double>(ours), 1.1 * static_cast<double>(reference)) << ours << " vs " << reference;
}

TEST(PngWriterTest, RefusesAnEmptyImage) {
    EXPECT_THROW(PngWriter().Encode(Image()), ArgumentException);
}

TEST(PngWriterTest, WriteFileReplacesAnEarlierFile) {
    const std::string dir = testsupport::MakeTempDir();
    const std::string path = dir + "/Screenshot.png";
    // Much longer than the new picture, so if the old content were only overwritten from the
    // start, the file would keep its 100000 bytes and fail the size check below.
    Files::WriteAllBytes(path, std::vector<uint8_t>(100000, 7));
    Image img(3, 2, PixelFormat::Rgb24);
    img.Fill({10, 20, 30});
    PngWriter().WriteFile(path, img);
    // Column 2 and row 1 are the far corner of a 3 x 2 image, so the whole picture must have been
    // read.
    EXPECT_EQ(PngReader::ReadFile(path).GetPixel(2, 1), (Color32{10, 20, 30, 255}));
    EXPECT_LT(std::filesystem::file_size(path), 1000u);
    // The writer does not create missing directories but reports the failure as an exception.
    EXPECT_THROW(PngWriter().WriteFile(dir + "/missing/dir/x.png", img), IOException);
    testsupport::RemoveTree(dir);
}

TEST(PngReaderTest, ReadsTheSizeFromTheHeaderAlone) {
    const std::string dir = testsupport::MakeTempDir();
    PngWriter().WriteFile(dir + "/page.png", rendertest::MakePicture(37, 12, PixelFormat::Rgba32));
    const PngReader::Size size = PngReader::ReadSize(dir + "/page.png");
    EXPECT_EQ(size.width, 37);
    EXPECT_EQ(size.height, 12);
    // Ends before the size fields, so there is nothing to read a width from.
    Files::WriteAllBytes(dir + "/short.png", std::vector<uint8_t>{0x89, 'P', 'N', 'G'});
    EXPECT_THROW(PngReader::ReadSize(dir + "/short.png"), IOException);
    // Long enough to hold the size fields, which end at byte 24 of a PNG, so it must be refused
    // for its content and not for its length.
    Files::WriteAllBytes(dir + "/text.png", std::vector<uint8_t>(40, 'a'));
    EXPECT_THROW(PngReader::ReadSize(dir + "/text.png"), IOException);
    EXPECT_THROW(PngReader::ReadSize(dir + "/absent.png"), IOException);
    testsupport::RemoveTree(dir);
}

// ---- Reader: every colour type libpng can write ----

struct ReaderCase {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced;
};

class PngReaderTypes : public ::testing::TestWithParam<ReaderCase> {};

// Builds the raw rows and the expected pixels side by side, lets libpng encode the rows and
// compares what the reader makes of them.
TEST_P(PngReaderTypes, ConvertsToStraightRgba) {
    const ReaderCase& c = GetParam();
    const int w = 5, h = 9;
    // Pixel (x, y) counted from the top: value v = 20 x + 10 y (so it fits every depth used here after scaling).
    auto value = [](int x, int yTop) { return static_cast<uint8_t>(20 * x + 10 * yTop); };
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_color> palette;
    std::vector<uint8_t> paletteAlpha;
    std::vector<Color32> expected; // top row first
    for (int yTop = 0; yTop < h; ++yTop) {
        std::vector<uint8_t> row;
        for (int x = 0; x < w; ++x) {
            const uint8_t v = value(x, yTop);
            switch (c.colourType) {
            case PNG_COLOR_TYPE_RGB:
                if (c.bitDepth == 16) {
                    // Each 16-bit sample takes two bytes, high byte first. The expected colour
                    // uses the high bytes alone, so the low ones, 0x11 and 0x22, must not affect
                    // the result.
                    row.insert(row.end(), {v, 0x11, static_cast<uint8_t>(255 - v), 0x22, 7, 0});
                } else {
                    row.insert(row.end(), {v, static_cast<uint8_t>(255 - v), 7});
                }
                expected.push_back({v, static_cast<uint8_t>(255 - v), 7, 255});
                break;
            case PNG_COLOR_TYPE_RGB_ALPHA:
                // Alpha is half the red value, so red is often larger than alpha. For v = 100 the
                // pixel must stay 100 with alpha 50, which premultiplied output could not give.
                row.insert(row.end(), {v, 1, 2, static_cast<uint8_t>(v / 2)});
                expected.push_back({v, 1, 2, static_cast<uint8_t>(v / 2)});
                break;
            case PNG_COLOR_TYPE_GRAY:
                row.push_back(v);
                expected.push_back({v, v, v, 255});
                break;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                row.insert(row.end(), {v, static_cast<uint8_t>(255 - v)});
                expected.push_back({v, v, v, static_cast<uint8_t>(255 - v)});
                break;
            case PNG_COLOR_TYPE_PALETTE: {
                // The row stores only the index. At x = 3, yTop = 2 it is 5 % 4 = 1, which stands
                // for red 60 with alpha 80.
                const uint8_t index = static_cast<uint8_t>((x + yTop) % 4);
                row.push_back(index);
                expected.push_back({static_cast<uint8_t>(index * 60), 9, 99, static_cast<uint8_t>(index * 80)});
                break;
            }
            }
        }
        rows.push_back(row);
    }
    // Must use the same formulas as the expected pixels above. Entry 3, for example, is 180, 9, 99
    // with alpha 240.
    if (c.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 4; ++i) {
            palette.push_back({static_cast<png_byte>(i * 60), 9, 99});
            paletteAlpha.push_back(static_cast<uint8_t>(i * 80));
        }
    }
    const std::vector<uint8_t> png =
        rendertest::EncodeWithLibpng(w, h, c.colourType, c.bitDepth, rows, palette, paletteAlpha, c.interlaced);
    const Image img = PngReader::Decode(png);
    ASSERT_EQ(img.Format(), PixelFormat::Rgba32);
    ASSERT_EQ(img.Width(), w);
    ASSERT_EQ(img.Height(), h);
    for (int yTop = 0; yTop < h; ++yTop) {
        for (int x = 0; x < w; ++x) {
            // Turns the row counted from the top into the image's own: with h = 9, yTop 0 is row 8
            // and yTop 8 is row 0.
            ASSERT_EQ(img.GetPixel(x, h - 1 - yTop), expected[static_cast<size_t>(yTop * w + x)])
                << "at " << x << ", " << yTop << " from the top";
        }
    }
}

// The interlaced case has the same pixels as the plain RGBA one, so only the order in which the
// file stores them differs.
INSTANTIATE_TEST_SUITE_P(ColourTypes, PngReaderTypes,
                         ::testing::Values(ReaderCase{"Rgb", PNG_COLOR_TYPE_RGB, 8, false},
                                           ReaderCase{"Rgb16", PNG_COLOR_TYPE_RGB, 16, false},
                                           ReaderCase{"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
                                           ReaderCase{"RgbaInterlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
                                           ReaderCase{"Grey", PNG_COLOR_TYPE_GRAY, 8, false},
                                           ReaderCase{"GreyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
                                           ReaderCase{"PaletteWithTransparency", PNG_COLOR_TYPE_PALETTE, 8, false}),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(PngReaderTest, RejectsDataThatIsNotAWholePng) {
    Image img = rendertest::MakePicture(20, 20, PixelFormat::Rgb24);
    std::vector<uint8_t> png = PngWriter().Encode(img);
    EXPECT_THROW(PngReader::Decode(std::vector<uint8_t>{1, 2, 3}), IOException);
    // The first half of a good file, so it begins correctly and the loss shows only while reading
    // on.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2));
    EXPECT_THROW(PngReader::Decode(truncated), IOException);
    std::vector<uint8_t> corrupted = png;
    corrupted[50] ^= 0xFF; // inside the compressed data: the checksums no longer hold
    EXPECT_THROW(PngReader::Decode(corrupted), IOException);
    EXPECT_THROW(PngReader::ReadFile("/nonexistent/picture.png"), IOException);
}

/// A PNG whose header claims `width` x `height` RGBA pixels, followed by a few bytes of image data.
std::vector<uint8_t> ClaimingPng(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    // Appends one chunk: the length of the data, a four-letter type, the data and a checksum.
    auto chunk = [&out](const char* type, std::vector<uint8_t> data) {
        // PNG numbers are stored with the highest byte first, so 300 is written as 0, 0, 1, 44.
        auto u32 = [&out](uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                out.push_back(static_cast<uint8_t>(v >> shift));
            }
        };
        u32(static_cast<uint32_t>(data.size()));
        // Taken after the length has been written, because the checksum covers the type and the
        // data but not the length.
        size_t start = out.size();
        // Copies exactly four letters and leaves out the string's terminating zero.
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        // The checksum is complete before u32 appends its first byte, so the pointer into the
        // vector is no longer in use when the vector may move.
        u32(engine::Crc32(out.data() + start, out.size() - start));
    };
    std::vector<uint8_t> header;
    for (uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            header.push_back(static_cast<uint8_t>(v >> shift));
        }
    }
    // Completes the header with 8 bits per channel and colour type 6, which is RGBA, followed by
    // three zero settings.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    chunk("IEND", {});
    return out;
}

struct ClaimCase {
    uint32_t width, height;
};

class PngReaderClaims : public ::testing::TestWithParam<ClaimCase> {};

// The file is correct in form and only its claimed size is wrong, so the reader has to judge the
// claim itself before making room for the pixels.
TEST_P(PngReaderClaims, AHeaderClaimingMoreThanTheLimitOrTheDataIsRefusedBeforeAllocating) {
    std::vector<uint8_t> png = ClaimingPng(GetParam().width, GetParam().height);
    EXPECT_THROW(PngReader::Decode(png), IOException);
    // Decodes once more, this time to measure the memory used until the refusal. Without a
    // measurement the test is skipped, but only after the check for the exception has run.
    std::optional<size_t> peak = testsupport::HeapPeak([&] { PngReader::Decode(png); });
    if (!peak) {
        GTEST_SKIP() << "needs the address sanitizer's allocator hooks";
    }
    // The bound is 1 MiB. Even the smallest claim that keeps within the side limit, 4000 x 300,
    // would need 4,800,000 bytes as RGBA, so allocating first would be noticed.
    EXPECT_LT(*peak, 1u << 20);
}

// The first three claims have a side above the limit of 8192. The last two keep to the limit, so
// they can be refused only because a few bytes of data cannot fill so many pixels.
INSTANTIATE_TEST_SUITE_P(Sizes, PngReaderClaims,
                         ::testing::Values(ClaimCase{16384, 16384}, ClaimCase{8193, 1}, ClaimCase{1, 8193},
                                           ClaimCase{8192, 8192}, ClaimCase{4000, 300}));

TEST(PngReaderTest, SidesUpToTheLimitDecodeAndLongerOnesAreRefused) {
    Image wide(static_cast<int>(PngReader::MaxSide), 1, PixelFormat::Rgba32);
    // The literal 8192 ties the test to the limit's present value, so changing MaxSide fails here.
    EXPECT_EQ(PngReader::Decode(PngWriter().Encode(wide)).Width(), 8192);
    // One pixel past the limit, in height this time, so both sides are covered.
    Image tall(1, static_cast<int>(PngReader::MaxSide) + 1, PixelFormat::Rgba32);
    EXPECT_THROW(PngReader::Decode(PngWriter().Encode(tall)), IOException);
}

} // namespace
