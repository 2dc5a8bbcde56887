/*
 * Checks how a texture stores, converts, shares and drops its pixels, using pictures of a few
 * pixels so that the expected bytes can be worked out by hand. Pixels come in through SetPixels, a
 * PNG, single writes, or a source function that is called when they are needed. They go out
 * straight through GetPixel and premultiplied through PremultipliedPixels, and some tests follow
 * them into a RenderTarget. The tests with a source count its calls to tell a decode from a reuse,
 * and use WaitForPrefetches to let the decoder thread finish before its work is judged.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <mutex>
#include <thread>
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
    // GoogleTest builds a new fixture object for each test, so this asset is created again for
    // each one. The name matters: the test for a source of the wrong size looks for it in the
    // error text.
    Texture& texture = Eng().CreateAsset<Texture>("Dress");
};

TEST_F(TextureTest, StoresStraightAlphaAndDrawsItPremultiplied) {
    Image pixels(2, 1, PixelFormat::Rgba32);
    pixels.SetPixel(0, 0, {255, 0, 0, 128});
    pixels.SetPixel(1, 0, {0, 255, 0, 0});
    texture.SetPixels(pixels);
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{255, 0, 0, 128}));
    // Red is scaled by its alpha, 255 * 128 / 255 = 128, while GetPixel above still returns the
    // 255 that was put in.
    EXPECT_EQ(texture.PremultipliedPixels().GetPixel(0, 0), (Color32{128, 0, 0, 128}));

    RenderTarget frame(2, 1);
    frame.Clear(Color::white());
    Rasterizer(frame).DrawTexture(texture, Affine2D::Translation(0, 0));
    // Blending over white gives red 128 + 255 * 127 / 255 = 255 and green 0 + 127 = 127. The
    // tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(frame.GetPixel(0, 0).r, 255, 1);
    EXPECT_NEAR(frame.GetPixel(0, 0).g, 127, 1);
    EXPECT_EQ(frame.GetPixel(1, 0), (Color32{255, 255, 255, 255})); // its colour does not leak through alpha 0
}

TEST_F(TextureTest, PremultipliesEveryChannelByItsOwnAlpha) {
    // Alpha 0, 1, 254 and 255 are the edges of the scaling: 0 must clear the colour, 255 must
    // leave it alone, and 1 brings every channel down to 1 or 0.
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
            // The first pass writes the row backwards, so a premultiplied form left over from it
            // would not match the second pass.
            pixels.SetPixel(i, 0, row[static_cast<size_t>(pass == 0 ? pixels.Width() - 1 - i : i)]);
        }
        texture.SetPixels(pixels);
        for (int i = 0; i < pixels.Width(); ++i) {
            // The expected value comes from the conversion of a single Color32, so converting a
            // whole image must round exactly as converting one pixel does.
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
    // Taken after a draw has already used the blue pixel. The same Rasterizer then draws again, so
    // anything it kept from the first draw would show as blue instead of yellow.
    const uint64_t version = texture.Version();
    texture.SetPixel(0, 0, {255, 255, 0, 255});
    EXPECT_GT(texture.Version(), version);
    raster.DrawTexture(texture, Affine2D());
    EXPECT_EQ(frame.GetPixel(0, 0), (Color32{255, 255, 0, 255}));
}

TEST_F(TextureTest, ASizedTextureIsTransparentUntilWritten) {
    // Gives the texture dimensions but no image: Pixels() stays empty, yet a read inside the size
    // returns zeros and a draw leaves the frame black.
    texture.SetSize(3, 2);
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_TRUE(texture.Pixels().Empty());
    EXPECT_EQ(texture.GetPixel(2, 1), (Color32{0, 0, 0, 0}));
    RenderTarget frame(3, 2);
    frame.Clear(Color::black());
    Rasterizer(frame).DrawTexture(texture, Affine2D());
    EXPECT_EQ(frame.GetPixel(1, 1), (Color32{0, 0, 0, 255}));

    // The first write into a texture without an image must leave its other pixels reading as zero.
    texture.SetPixel(2, 1, {1, 2, 3, 4});
    EXPECT_EQ(texture.GetPixel(2, 1), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
    // Valid x is 0 to 2 and valid y is 0 to 1, so these two calls each go one step outside, at
    // opposite ends of the range.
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
    // Exact equality shows that the colour was not squeezed through premultiplied form on loading:
    // 10 * 40 / 255 rounds to 2, and 2 * 255 / 40 would come back as 13.
    EXPECT_EQ(texture.GetPixel(0, 1), (Color32{10, 20, 30, 40}));
    EXPECT_EQ(texture.GetPixel(2, 0), (Color32{200, 100, 50, 255}));
    EXPECT_THROW(texture.LoadPngBytes({1, 2, 3}), IOException);
    EXPECT_EQ(texture.GetPixel(0, 1), (Color32{10, 20, 30, 40})); // a failed load keeps the pixels
}

TEST_F(TextureTest, RgbPixelsBecomeOpaque) {
    Image rgb(1, 1, PixelFormat::Rgb24);
    rgb.SetPixel(0, 0, {9, 8, 7});
    // The conversion happens on the way in, so an image without alpha is held as Rgba32 with alpha
    // 255.
    texture.SetPixels(rgb);
    EXPECT_EQ(texture.Pixels().Format(), PixelFormat::Rgba32);
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{9, 8, 7, 255}));
}

TEST_F(TextureTest, ASourcedTextureDecodesOnUseKeepsOneCopyAndComesBackAfterARelease) {
    Image straight(2, 1, PixelFormat::Rgba32);
    straight.SetPixel(0, 0, {255, 0, 0, 128});
    straight.SetPixel(1, 0, {10, 20, 30, 255});
    int decodes = 0;
    // The total is shared by all textures, so only the difference from this starting value tells
    // something about this one.
    const size_t before = Texture::TotalResidentBytes();
    texture.SetPixelSource(2, 1, [&] {
        ++decodes;
        return straight;
    });
    EXPECT_TRUE(texture.HasPixels());
    EXPECT_FALSE(texture.IsResident());
    EXPECT_EQ(texture.ResidentBytes(), 0u);
    EXPECT_EQ(decodes, 0) << "sizing is not decoding";

    const uint64_t version = texture.Version();
    // Held as a copy because it must outlive the release below, to be compared with the second
    // decode. This call is also the first use, the one that runs the source.
    const Image first = texture.PremultipliedPixels();
    EXPECT_EQ(first.GetPixel(0, 0), (Color32{128, 0, 0, 128}));
    EXPECT_EQ(texture.GetPixel(1, 0), (Color32{10, 20, 30, 255})) << "reads give straight alpha";
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{255, 0, 0, 128}));
    EXPECT_TRUE(texture.StoresPremultiplied());
    // Two pixels of four bytes make 8. Keeping the straight form beside the premultiplied one
    // would make 16.
    EXPECT_EQ(texture.ResidentBytes(), 8u) << "only the drawn form is kept";
    EXPECT_EQ(Texture::TotalResidentBytes() - before, 8u);
    texture.PremultipliedPixels();
    EXPECT_EQ(decodes, 1);

    texture.Release();
    EXPECT_FALSE(texture.IsResident());
    EXPECT_EQ(Texture::TotalResidentBytes(), before);
    RenderTarget frame(2, 1);
    frame.Clear(Color::white());
    Rasterizer(frame).DrawTexture(texture, Affine2D());
    EXPECT_EQ(decodes, 2) << "a draw after a release decodes again";
    EXPECT_EQ(texture.PremultipliedPixels(), first);
    EXPECT_EQ(frame.GetPixel(1, 0), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(texture.Version(), version) << "a reload is not a change";
}

TEST_F(TextureTest, AWrittenSourcedTextureKeepsItsPixels) {
    Image straight(1, 2, PixelFormat::Rgba32);
    straight.Fill({0, 0, 200, 100});
    int decodes = 0;
    texture.SetPixelSource(1, 2, [&] {
        ++decodes;
        return straight;
    });
    // Changing one pixel needs the rest of the picture, so the source runs here, and the count of
    // 1 below shows that it does not run again.
    texture.SetPixel(0, 1, {1, 2, 3, 255});
    texture.Release();
    EXPECT_TRUE(texture.IsResident()) << "written pixels differ from the source: nothing to release";
    EXPECT_EQ(texture.GetPixel(0, 1), (Color32{1, 2, 3, 255}));
    // The tolerance allows for a trip through premultiplied form: 200 * 100 / 255 is stored as 78,
    // which reads back as about 199.
    EXPECT_NEAR(texture.GetPixel(0, 0).b, 200, 2);
    EXPECT_EQ(decodes, 1);

    Texture& plain = Eng().CreateAsset<Texture>("Plain");
    plain.SetPixels(straight);
    plain.Release();
    EXPECT_EQ(plain.GetPixel(0, 0), (Color32{0, 0, 200, 100})) << "a texture without a source keeps its pixels";
}

TEST_F(TextureTest, AnOpaquePictureIsItsOwnPremultipliedForm) {
    Image opaque(3, 1, PixelFormat::Rgba32);
    opaque.Fill({40, 80, 120, 255});
    texture.SetPixels(opaque);
    // Compares addresses, not contents: with every alpha at 255 both calls must return the same
    // Image, which is why three pixels take 12 bytes and not 24.
    EXPECT_EQ(&texture.PremultipliedPixels(), &texture.Pixels());
    EXPECT_EQ(texture.ResidentBytes(), 12u);

    // Alpha 51 is exactly a fifth of 255, so 200 and 100 become 40 and 20 and can be turned back
    // without loss. That lets the checks below ask for equality.
    texture.SetPixel(1, 0, {200, 100, 0, 51});
    EXPECT_EQ(texture.PremultipliedPixels().GetPixel(1, 0), (Color32{40, 20, 0, 51})) << "no longer opaque";
    EXPECT_EQ(texture.PremultipliedPixels().GetPixel(0, 0), (Color32{40, 80, 120, 255}));
    EXPECT_EQ(texture.GetPixel(1, 0), (Color32{200, 100, 0, 51}));

    Texture& sourced = Eng().CreateAsset<Texture>("Backdrop");
    sourced.SetPixelSource(3, 1, [&] { return opaque; });
    const Image first = sourced.PremultipliedPixels();
    sourced.Release();
    EXPECT_EQ(sourced.ResidentBytes(), 0u);
    EXPECT_EQ(sourced.PremultipliedPixels(), first);
    EXPECT_EQ(first, opaque);
    EXPECT_EQ(sourced.ResidentBytes(), 12u);
}

TEST_F(TextureTest, APrefetchDecodesOnAnotherThreadAndTheFirstUseTakesIt) {
    Image straight(2, 2, PixelFormat::Rgba32);
    straight.Fill({90, 60, 30, 200});
    // Atomic because the source writes these on the decoder thread while the test reads them on
    // its own.
    std::atomic<int> decodes{0};
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    texture.SetPixelSource(2, 2, [&] {
        ++decodes;
        offMain = std::this_thread::get_id() != main;
        return straight;
    });
    texture.Prefetch();
    texture.Prefetch(); // one decode on its way is enough
    EXPECT_TRUE(texture.IsPrefetching());
    // Returns once the decode is over, but the result is still set aside: residency and the byte
    // count change only when PremultipliedPixels is called below.
    Texture::WaitForPrefetches();
    EXPECT_FALSE(texture.IsResident()) << "not taken before a use";
    EXPECT_EQ(texture.ResidentBytes(), 0u);
    EXPECT_EQ(texture.PremultipliedPixels().GetPixel(1, 1), (Color32{90, 60, 30, 200}.Premultiplied()));
    EXPECT_TRUE(texture.StoresPremultiplied()) << "premultiplied on the decoder, one copy kept";
    EXPECT_EQ(texture.ResidentBytes(), 16u);
    EXPECT_EQ(decodes, 1);
    EXPECT_TRUE(offMain);
    texture.Prefetch();
    EXPECT_FALSE(texture.IsPrefetching()) << "resident pixels are not decoded again";
    EXPECT_EQ(decodes, 1);

    texture.Release();
    texture.Prefetch();
    texture.Release(); // a release drops a prefetch on its way
    EXPECT_FALSE(texture.IsPrefetching());
    EXPECT_FALSE(texture.IsResident());
    // Needed even though the prefetch was dropped: the source refers to locals of this test, which
    // must not go away while the decoder could still be running it.
    Texture::WaitForPrefetches();
    EXPECT_EQ(texture.ResidentBytes(), 0u);
    // Read here instead of assumed, since the dropped prefetch may or may not have reached the
    // source before the release. Only the one extra decode caused by GetPixel is certain.
    const int before = decodes;
    texture.GetPixel(0, 0);
    EXPECT_EQ(decodes, before + 1);
}

TEST_F(TextureTest, AUseBeforeTheDecoderGetsThereMakesThePixelsItselfOnce) {
    // Hold the decoder on a first texture so that the second one's prefetch is still queued at its use.
    std::mutex gate;
    // Locked before the prefetch below, so the decoder stops inside the first source until the
    // test lets go.
    std::unique_lock hold(gate);
    Texture& first = Eng().CreateAsset<Texture>("Held");
    first.SetPixelSource(1, 1, [&] {
        std::lock_guard wait(gate);
        return Image(1, 1, PixelFormat::Rgba32);
    });
    first.Prefetch();
    Image opaque(2, 1, PixelFormat::Rgba32);
    opaque.Fill({10, 20, 30, 255});
    std::atomic<int> decodes{0};
    std::atomic<bool> onMain{false};
    const std::thread::id main = std::this_thread::get_id();
    texture.SetPixelSource(2, 1, [&] {
        ++decodes;
        onMain = std::this_thread::get_id() == main;
        return opaque;
    });
    texture.Prefetch();
    EXPECT_EQ(texture.PremultipliedPixels(), opaque) << "an opaque picture is its own premultiplied form";
    EXPECT_TRUE(onMain);
    // Must come before the wait: the decoder is blocked on this mutex, so waiting while still
    // holding it would never end.
    hold.unlock();
    Texture::WaitForPrefetches();
    EXPECT_EQ(decodes, 1) << "the decoder skips what the use has made";
    EXPECT_EQ(texture.ResidentBytes(), 8u);
    first.Release();
}

TEST_F(TextureTest, ASourceThatFailsOnTheDecoderFailsAtTheUse) {
    texture.SetPixelSource(2, 2, []() -> Image { throw IOException("Dress page is broken"); });
    texture.Prefetch();
    // The wait itself passes quietly over the failed decode; the exception reaches the caller who
    // asks for the pixels.
    Texture::WaitForPrefetches();
    EXPECT_THROW(texture.PremultipliedPixels(), IOException);
    EXPECT_FALSE(texture.IsResident());
    EXPECT_FALSE(texture.IsPrefetching());
}

TEST_F(TextureTest, ASourceOfTheWrongSizeFailsNamingTheTexture) {
    texture.SetPixelSource(4, 4, [] { return Image(2, 2, PixelFormat::Rgba32); });
    // A plain try block is used because the message is examined as well as the type. FAIL covers
    // the case where nothing is thrown.
    try {
        texture.PremultipliedPixels();
        FAIL();
    } catch (const IOException& e) {
        EXPECT_NE(std::string(e.what()).find("Dress"), std::string::npos) << e.what();
    }
    EXPECT_EQ(texture.ResidentBytes(), 0u);
}

} // namespace
