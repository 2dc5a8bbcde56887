#include "engine/render/Texture.h"

#include <cstring>
#include <string>

#include "engine/base/Exception.h"
#include "engine/render/PngReader.h"

namespace engine {

void Texture::SetSize(int width, int height) {
    if (width < 0 || height < 0) {
        throw ArgumentOutOfRangeException("Texture size must not be negative");
    }
    width_ = width;
    height_ = height;
    pixels_ = Image();
    Touch();
}

void Texture::Allocate() {
    if (pixels_.Empty() && width_ > 0 && height_ > 0) {
        pixels_ = Image(width_, height_, PixelFormat::Rgba32);
    }
}

void Texture::SetPixels(Image image) {
    pixels_ = image.Format() == PixelFormat::Rgba32 ? std::move(image) : image.Converted(PixelFormat::Rgba32);
    width_ = pixels_.Width();
    height_ = pixels_.Height();
    Touch();
}

void Texture::CheckInside(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw ArgumentOutOfRangeException("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                          ") is outside texture '" + Name() + "'");
    }
}

Color32 Texture::GetPixel(int x, int y) const {
    CheckInside(x, y);
    return pixels_.Empty() ? Color32{} : pixels_.GetPixel(x, y);
}

void Texture::SetPixel(int x, int y, Color32 c) {
    CheckInside(x, y);
    Allocate();
    pixels_.SetPixel(x, y, c);
    Touch();
}

void Texture::LoadPng(const std::string& path) {
    SetPixels(PngReader::ReadFile(path));
}

void Texture::LoadPngBytes(const std::vector<uint8_t>& bytes) {
    SetPixels(PngReader::Decode(bytes));
}

namespace {

uint32_t PremultipliedWord(uint32_t word) { // r in the low byte, a in the high one
    const uint32_t a = word >> 24;
    if (a == 255) {
        return word;
    }
    if (a == 0) {
        return 0; // nothing of its colour is left
    }
    return Color32::MulDiv255(word & 0xFF, a) | (Color32::MulDiv255((word >> 8) & 0xFF, a) << 8) |
           (Color32::MulDiv255((word >> 16) & 0xFF, a) << 16) | (a << 24);
}

// Four words a step: runs of opaque or transparent pixels (most of a picture, often all of a sheet drawn anew
// each frame) go through whole.
void Premultiply(const uint8_t* from, uint8_t* to, size_t words) {
    constexpr uint64_t kAlphas = 0xFF000000FF000000ull;
    size_t i = 0;
    for (; i + 4 <= words; i += 4) {
        uint64_t lo, hi;
        std::memcpy(&lo, from + 4 * i, 8);
        std::memcpy(&hi, from + 4 * i + 8, 8);
        if ((lo & hi & kAlphas) == kAlphas) {
            std::memcpy(to + 4 * i, from + 4 * i, 16);
            continue;
        }
        if (((lo | hi) & kAlphas) == 0) {
            std::memset(to + 4 * i, 0, 16);
            continue;
        }
        const uint32_t four[4] = {
            PremultipliedWord(static_cast<uint32_t>(lo)), PremultipliedWord(static_cast<uint32_t>(lo >> 32)),
            PremultipliedWord(static_cast<uint32_t>(hi)), PremultipliedWord(static_cast<uint32_t>(hi >> 32))};
        std::memcpy(to + 4 * i, four, 16);
    }
    for (; i < words; ++i) {
        uint32_t word;
        std::memcpy(&word, from + 4 * i, 4);
        word = PremultipliedWord(word);
        std::memcpy(to + 4 * i, &word, 4);
    }
}

} // namespace

const Image& Texture::PremultipliedPixels() const {
    if (premultipliedVersion_ != version_) {
        if (pixels_.Empty()) {
            premultiplied_ = Image();
        } else {
            // A texture redrawn each frame keeps its size: the buffer stays.
            if (premultiplied_.Width() != pixels_.Width() || premultiplied_.Height() != pixels_.Height()) {
                premultiplied_ = Image(pixels_.Width(), pixels_.Height(), PixelFormat::Rgba32);
            }
            Premultiply(pixels_.Data(), premultiplied_.Data(), pixels_.SizeBytes() / 4);
        }
        premultipliedVersion_ = version_;
    }
    return premultiplied_;
}

} // namespace engine
