/*
 * Times software rendering work: blending sprites, encoding PNGs and loading a CJK font face, with
 * SDL's software renderer and plain libpng as yardsticks. MakeScene and MakeSpriteArt feed both
 * sprite benchmarks, and MakeSnapshotPicture feeds both encoders, so each pair gets equal input.
 * That input comes from generators with fixed seeds and is built before the timed loop, which
 * keeps setup cost out of the figures and makes runs comparable. Extra results such as file size
 * or face opening time are reported as counters.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/render/Affine2D.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"

namespace {

using namespace engine;

constexpr int kFrameWidth = 1080, kFrameHeight = 1920;
// With 200 sprites and every 40th rotated, five are turned: 0, 40, 80, 120 and 160.
constexpr int kSpriteSize = 256, kSpriteCount = 200, kRotatedEvery = 40;

// A small deterministic generator, so every run draws the same scene.
struct Lcg {
    uint32_t state;
    // Relies on unsigned arithmetic wrapping at 32 bits. From state 7 the first value is 7 *
    // 1664525 + 1013904223 = 1025555898.
    uint32_t Next() { return state = state * 1664525u + 1013904223u; }
    // Drops the low 8 bits, because the remaining 24 fit a float exactly; the result therefore
    // stays below 1. The first value after seed 7 gives 4006077 / 16777216, about 0.239.
    float Unit() { return (Next() >> 8) / 16777216.0f; }
};

// Sprite art as a dress-up game has it: a soft-edged blob, opaque inside, transparent corners, a see-through
// band, in straight-alpha RGBA.
Image MakeSpriteArt(int variant) {
    Image img(kSpriteSize, kSpriteSize, PixelFormat::Rgba32);
    const float c = kSpriteSize / 2.0f, radius = kSpriteSize * 0.46f;
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            float d = std::sqrt(dx * dx + dy * dy);
            // Coverage falls from 1 to 0 across one pixel around the radius of 117.76: it is 0.5
            // exactly on the edge and 0 from half a pixel outside it.
            float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            // Bands are 32 rows high and every fourth one is see-through. Variant 0 gets rows 0-31
            // and 128-159, variant 1 gets rows 96-127 and 224-255.
            float band = (y / 32 + variant) % 4 == 0 ? 0.55f : 1.0f;
            uint8_t a = static_cast<uint8_t>(std::lround(cover * band * 255));
            // Red steps through 40, 90, 140 and 190 for the four variants. x and y serve as green
            // and blue unscaled, which fits a byte only while kSpriteSize is at most 256.
            img.SetPixel(
                x, y,
                {static_cast<uint8_t>(40 + variant * 50 % 200), static_cast<uint8_t>(x), static_cast<uint8_t>(y), a});
        }
    }
    return img;
}

// One sprite of the scene: x and y are the corner of its unrotated square, angle is in degrees
// about its centre, and art indexes the four pictures.
struct SpritePlacement {
    float x, y, angle, alpha;
    int art;
};

// The order of the generator calls is part of the scene. A rotated sprite draws one number more
// than the others, so changing kRotatedEvery also moves the sprites that follow.
std::vector<SpritePlacement> MakeScene() {
    Lcg rng{7};
    std::vector<SpritePlacement> out;
    for (int i = 0; i < kSpriteCount; ++i) {
        SpritePlacement p;
        // x runs from -64 to just under 888, so a 256 pixel sprite can hang up to 64 pixels over
        // either side and clipping is exercised too. y does the same at the bottom and top.
        p.x = rng.Unit() * (kFrameWidth - kSpriteSize / 2) - kSpriteSize / 4.0f;
        p.y = rng.Unit() * (kFrameHeight - kSpriteSize / 2) - kSpriteSize / 4.0f;
        p.angle = i % kRotatedEvery == 0 ? 15.0f + rng.Unit() * 60.0f : 0.0f;
        p.alpha = i % 3 == 0 ? 0.7f : 1.0f;
        p.art = i % 4;
        out.push_back(p);
    }
    return out;
}

// Converts the straight-alpha art before timing for the rasterizer benchmark. The SDL benchmark
// skips this step, since its blend mode multiplies by alpha itself.
Image Premultiply(const Image& straight) {
    Image out = straight;
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            out.SetPixel(x, y, out.GetPixel(x, y).Premultiplied());
        }
    }
    return out;
}

void BM_Blend200Sprites(benchmark::State& state) {
    std::vector<Image> art;
    for (int i = 0; i < 4; ++i) {
        art.push_back(Premultiply(MakeSpriteArt(i)));
    }
    const std::vector<SpritePlacement> scene = MakeScene();
    RenderTarget frame(kFrameWidth, kFrameHeight);
    Rasterizer raster(frame);
    const RectInt whole{0, 0, kSpriteSize, kSpriteSize};
    for (auto _ : state) {
        raster.Clear({0.9f, 0.85f, 0.95f, 1});
        for (const SpritePlacement& p : scene) {
            Affine2D m = Affine2D::Translation(p.x, p.y);
            // MakeScene stores exactly 0 for upright sprites, so the exact comparison is enough
            // and they keep a pure translation.
            if (p.angle != 0) {
                const float h = kSpriteSize / 2.0f;
                // Read from right to left: the sprite's centre (128, 128) moves to the origin, the
                // sprite turns there, and the centre then lands at p + 128. Without the first
                // shift it would swing around its corner.
                m = Affine2D::Translation(p.x + h, p.y + h) * Affine2D::Rotation(p.angle) *
                    Affine2D::Translation(-h, -h);
            }
            QuadPaint paint;
            paint.alpha = p.alpha;
            raster.DrawImage(art[p.art], whole, m, paint);
        }
        // Makes the pixels count as used, so the compiler can't drop the drawing as dead work.
        benchmark::DoNotOptimize(frame.Pixels().Data());
        benchmark::ClobberMemory();
    }
    state.counters["kernels"] = static_cast<double>(raster.Kernels());
}
BENCHMARK(BM_Blend200Sprites)->Unit(benchmark::kMillisecond);

// Draws the scene of BM_Blend200Sprites through SDL into a plain memory surface, so no window is
// needed.
void BM_SdlSoftware200Sprites(benchmark::State& state) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    if (!frame || !renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < 4; ++i) {
        Image img = MakeSpriteArt(i);
        // The surface only borrows img's pixels, while the texture made from it has its own copy.
        // So the surface can be freed and img can go out of scope at the end of each round.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.Data(), kSpriteSize, kSpriteSize, 32, img.Stride(),
                                                            SDL_PIXELFORMAT_ABGR8888);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
        textures.push_back(t);
    }
    const std::vector<SpritePlacement> scene = MakeScene();
    for (auto _ : state) {
        // The rasterizer benchmark's background in bytes: 0.9, 0.85 and 0.95 times 255 round to
        // 230, 217 and 242.
        SDL_SetRenderDrawColor(renderer, 230, 217, 242, 255);
        SDL_RenderClear(renderer);
        for (const SpritePlacement& p : scene) {
            SDL_Texture* t = textures[p.art];
            // The alpha factor is state of the texture, and sprites with different alpha share one
            // texture, so it has to be set again for every sprite.
            SDL_SetTextureAlphaMod(t, static_cast<uint8_t>(std::lround(p.alpha * 255)));
            // SDL's y runs down; the scene is mirrored, which costs the same.
            SDL_FRect dst{p.x, static_cast<float>(kFrameHeight) - p.y - kSpriteSize, static_cast<float>(kSpriteSize),
                          static_cast<float>(kSpriteSize)};
            // Mirroring y reverses the sense of rotation, hence the negated angle. The null centre
            // makes SDL turn the sprite about the middle of dst.
            if (p.angle != 0) {
                SDL_RenderCopyExF(renderer, t, nullptr, &dst, -p.angle, nullptr, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(renderer, t, nullptr, &dst);
            }
        }
        // SDL may queue draw commands; flushing makes the drawing happen inside the iteration that
        // is being timed.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(frame->pixels);
        benchmark::ClobberMemory();
    }
    // Textures belong to the renderer and the renderer draws into the surface, so they are
    // released in that order.
    for (SDL_Texture* t : textures) {
        SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_SdlSoftware200Sprites)->Unit(benchmark::kMillisecond);

// A picture like a story snapshot: a sky gradient, flat shapes with soft edges, and a textured band of noise.
Image MakeSnapshotPicture() {
    const int n = 1080;
    Image img(n, n, PixelFormat::Rgb24);
    Lcg rng{11};
    // Row 0 is the bottom of the picture. Later shapes overwrite earlier ones: the disc covers the
    // sky, the rectangle covers the disc, and the grass covers whatever lies below row 260.
    for (int y = 0; y < n; ++y) {
        uint8_t* row = img.Row(y);
        for (int x = 0; x < n; ++x) {
            float t = static_cast<float>(y) / n;
            float r = 250 - 90 * t, g = 200 + 40 * t, b = 255 - 30 * t;
            float cx = x - 540.0f, cy = y - 420.0f;
            float d = std::sqrt(cx * cx + cy * cy);
            if (d < 300) {
                // The disc fades over its last pixel: at distance 299.5 k is 0.5, an even mix with
                // the sky, and up to 299 the disc colour is full.
                float k = std::clamp(300 - d, 0.0f, 1.0f);
                r = r * (1 - k) + 240 * k, g = g * (1 - k) + 120 * k, b = b * (1 - k) + 160 * k;
            }
            if (x > 120 && x < 360 && y > 600 && y < 980) {
                r = 90 + x % 40, g = 60, b = 140;
            }
            if (y < 260) { // grass with noise
                // The top four bits give 0 to 15, so the noise is -8 to 7. The generator advances
                // only for grass pixels.
                int noise = static_cast<int>(rng.Next() >> 28) - 8;
                r = 70 + noise, g = 160 + noise + (x / 7) % 9, b = 60 + noise;
            }
            row[3 * x] = static_cast<uint8_t>(std::clamp(r, 0.0f, 255.0f));
            row[3 * x + 1] = static_cast<uint8_t>(std::clamp(g, 0.0f, 255.0f));
            row[3 * x + 2] = static_cast<uint8_t>(std::clamp(b, 0.0f, 255.0f));
        }
    }
    return img;
}

// Encodes with libpng's default compression and filter settings, collecting the bytes in memory
// through the write callback.
std::vector<uint8_t> LibpngDefaultEncode(const Image& img) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, img.Width(), img.Height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_bytep> rows(img.Height());
    // PNG stores the top row first, the image the bottom row first. Only the pointers are
    // reversed: for 1080 rows, rows[0] points at image row 1079. libpng keeps these pointers, so
    // the vector must live until png_write_png returns.
    for (int r = 0; r < img.Height(); ++r) {
        rows[r] = const_cast<png_bytep>(img.Row(img.Height() - 1 - r));
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void BM_SnapshotPng1080(benchmark::State& state) {
    const Image picture = MakeSnapshotPicture();
    const bool fresh = state.range(0) == 1;
    PngWriter kept;
    size_t size = 0;
    for (auto _ : state) {
        // With a fresh writer, its construction and destruction fall inside the measured time.
        std::vector<uint8_t> png = fresh ? PngWriter().Encode(picture) : kept.Encode(picture);
        size = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    // The reference is encoded once, outside the timed loop. A ratio below 1 means PngWriter's
    // file is smaller than libpng's.
    const size_t reference = LibpngDefaultEncode(picture).size();
    state.counters["bytes"] = static_cast<double>(size);
    state.counters["size_vs_libpng"] = static_cast<double>(size) / static_cast<double>(reference);
}
// Arg 0: one writer kept across encodes; arg 1: a new writer (fresh buffers and compressor) every time.
BENCHMARK(BM_SnapshotPng1080)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Encodes the picture of BM_SnapshotPng1080, so the times of the two can be compared directly.
void BM_LibpngDefault1080(benchmark::State& state) {
    const Image picture = MakeSnapshotPicture();
    size_t size = 0;
    for (auto _ : state) {
        std::vector<uint8_t> png = LibpngDefaultEncode(picture);
        size = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_LibpngDefault1080)->Unit(benchmark::kMillisecond);

// Opening the Korean face of the CJK collection (mapped by FreeType, never read whole) and drawing 100 glyphs.
void BM_CjkFaceLoad(benchmark::State& state) {
    std::optional<FontLocation> location = FontLibrary().Find("Noto Sans CJK KR", "ko");
    if (!location) {
        state.SkipWithError("Noto Sans CJK is not installed");
        return;
    }
    double openSeconds = 0;
    size_t glyphs = 0;
    for (auto _ : state) {
        // A new library for every iteration, so that the face really is opened again instead of
        // being found already open.
        FontLibrary library;
        const auto start = std::chrono::steady_clock::now();
        FontFace& face = library.Open(*location);
        // Opening is clocked separately, because the iteration time also includes drawing the
        // glyphs.
        openSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int i = 0; i < 100; ++i) {
            // Alternates Hangul syllables with Chinese ideographs, 50 of each and all different.
            // The last ones, U+D183 for i = 99 and U+8026 for i = 98, still lie inside their
            // blocks.
            const char32_t c = i % 2 ? static_cast<char32_t>(0xAC00 + i * 97) : static_cast<char32_t>(0x4E00 + i * 131);
            benchmark::DoNotOptimize(&face.GetGlyph(face.GlyphIndex(c), 48));
        }
        glyphs = face.Atlas(48).GlyphCount();
    }
    state.counters["face_open_ms"] = openSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_CjkFaceLoad)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
