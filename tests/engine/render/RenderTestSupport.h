/*
 * Shared helpers for the render tests: printers for failure messages, a repeatable test picture,
 * and PNG encoding and decoding done directly with libpng so that the engine's own reader and
 * writer can be checked against something independent. Engine images keep row 0 at the bottom
 * while PNG data starts at the top; TopDownRows turns an image into the row order that
 * EncodeWithLibpng takes, and DecodeTopDownRgba returns rows in that same order.
 */
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <png.h>

#include "engine/render/Color32.h"
#include "engine/render/Image.h"
#include "engine/render/RectInt.h"

namespace engine {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of the
// type. The int casts matter because a uint8_t would be streamed as a character.
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
inline void PrintTo(const RectInt& r, std::ostream* os) {
    *os << "RectInt(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

} // namespace engine

namespace rendertest {

/// A deterministic picture with gradients, flat shapes and noise, so every PNG filter gets chosen somewhere.
inline engine::Image MakePicture(int width, int height, engine::PixelFormat format, uint32_t seed = 1) {
    engine::Image img(width, height, format);
    uint32_t state = seed;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Unsigned overflow wraps, so the sequence is the same on each platform. It advances
            // for quiet pixels too, and the top byte is used because the low bits of such a
            // generator repeat quickly.
            state = state * 1664525u + 1013904223u;
            const uint8_t noise = static_cast<uint8_t>(state >> 24);
            // Box and noise cannot overlap: for 40 x 30 the box is x 11 to 19 from y 11 up, the
            // noise y 0 to 6.
            const bool box = x > width / 4 && x < width / 2 && y > height / 3;
            const bool noisy = y < height / 4;
            // The max keeps a picture one pixel wide from dividing by zero. In green, y * 3 wraps
            // through the cast: y = 86 gives 258, stored as 2.
            engine::Color32 c{static_cast<uint8_t>(box ? 200 : x * 255 / std::max(1, width - 1)),
                              static_cast<uint8_t>(noisy ? noise : y * 3),
                              static_cast<uint8_t>(box ? 30 : (x + y) & 0xFF),
                              static_cast<uint8_t>(noisy ? noise ^ 0x5A : 255 - x % 256)};
            img.SetPixel(x, y, c);
        }
    }
    return img;
}

/// Decodes with libpng's simplified reader, independent of the engine's reader: rows come top row first.
inline std::vector<uint8_t> DecodeTopDownRgba(const std::vector<uint8_t>& png, int* width, int* height) {
    png_image image{};
    // libpng refuses a png_image whose version is not set before the read begins.
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> pixels;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        return pixels;
    }
    // The format must be set before PNG_IMAGE_SIZE, which computes from it: 6 x 8 in RGBA is 192
    // bytes.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top first. On failure the empty vector is the
    // signal to the caller.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        pixels.clear();
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return pixels;
}

/// Encodes with libpng's defaults (for size comparisons and for reader tests). `rows` are top row first.
inline std::vector<uint8_t> EncodeWithLibpng(int width, int height, int colourType, int bitDepth,
                                             const std::vector<std::vector<uint8_t>>& rows,
                                             const std::vector<png_color>& palette = {},
                                             const std::vector<uint8_t>& paletteAlpha = {}, bool interlaced = false) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            // libpng delivers the file in many pieces, so each call appends to the vector
            // registered as the io pointer.
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, bitDepth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (!paletteAlpha.empty()) {
        png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
    }
    std::vector<png_bytep> pointers;
    for (const auto& r : rows) {
        // libpng keeps these pointers without copying the rows, so `rows` and `pointers` must both
        // live until png_write_png returns. The const_cast only suits the signature.
        pointers.push_back(const_cast<png_bytep>(r.data()));
    }
    png_set_rows(png, info, pointers.data());
    // The identity transform writes the bytes as given, so rows must already be packed for the
    // chosen colour type and bit depth.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

/// Rows of an engine image, top row first, as libpng wants them.
inline std::vector<std::vector<uint8_t>> TopDownRows(const engine::Image& img) {
    std::vector<std::vector<uint8_t>> rows;
    for (int r = img.Height() - 1; r >= 0; --r) {
        // Copies a whole stride per row, so the result does not depend on the image staying alive.
        rows.emplace_back(img.Row(r), img.Row(r) + img.Stride());
    }
    return rows;
}

} // namespace rendertest
