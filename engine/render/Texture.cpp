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

const Image& Texture::PremultipliedPixels() const {
    if (premultipliedVersion_ != version_) {
        if (pixels_.Empty()) {
            premultiplied_ = Image();
        } else {
            premultiplied_ = pixels_;
            uint8_t* p = premultiplied_.Data();
            for (size_t i = 0, n = premultiplied_.SizeBytes(); i < n; i += 4) {
                uint32_t word; // r in the low byte, a in the high one
                std::memcpy(&word, p + i, 4);
                const uint32_t a = word >> 24;
                if (a == 255) {
                    continue;
                }
                if (a == 0) {
                    // Often most of a picture (a sheet drawn anew each frame): nothing of its colour is left.
                    word = 0;
                } else {
                    word = Color32::MulDiv255(word & 0xFF, a) | (Color32::MulDiv255((word >> 8) & 0xFF, a) << 8) |
                           (Color32::MulDiv255((word >> 16) & 0xFF, a) << 16) | (a << 24);
                }
                std::memcpy(p + i, &word, 4);
            }
        }
        premultipliedVersion_ = version_;
    }
    return premultiplied_;
}

} // namespace engine
