/*
 * Allocates pixel memory, owns it in a deep-copying buffer and builds images with per-pixel access
 * on top. An image sizes its buffer once from width, height and format; single-pixel access is
 * bounds-checked and then addressed through the row, while filling works on the whole block. The
 * byte count travels with the pointer, because it alone decides which deallocator matches.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "engine/base/Exception.h"

namespace engine {

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
} // namespace

void* AllocatePixelMemory(size_t bytes) {
    // FreePixelMemory repeats this 4 MiB test to choose between free and operator delete, so the
    // two conditions must change together.
    if (bytes >= 2 * kHugePage) {
        // aligned_alloc wants a size that is a multiple of the alignment. A 1920 x 1080 Rgba32
        // frame of 8,294,400 bytes rounds up to four huge pages, 8,388,608 bytes.
        const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* p = std::aligned_alloc(kHugePage, rounded);
        if (!p) {
            throw std::bad_alloc();
        }
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        madvise(p, rounded, MADV_HUGEPAGE); // advice only: without huge pages it is ordinary memory
#endif
        return p;
    }
    return ::operator new(bytes);
}

void FreePixelMemory(void* memory, size_t bytes) {
    if (bytes >= 2 * kHugePage) {
        std::free(memory);
    } else {
        ::operator delete(memory);
    }
}

PixelBuffer::PixelBuffer(size_t size) : data_(size ? static_cast<uint8_t*>(AllocatePixelMemory(size)) : nullptr),
                                         size_(size) {
    if (size) {
        std::memset(data_, 0, size);
    }
}

// Delegating first leaves an empty buffer, and the size is set only once the allocation has
// succeeded, so a throw leaves nothing to free.
PixelBuffer::PixelBuffer(const PixelBuffer& other) : PixelBuffer() {
    if (other.size_) {
        data_ = static_cast<uint8_t*>(AllocatePixelMemory(other.size_));
        size_ = other.size_;
        std::memcpy(data_, other.data_, size_);
    }
}

PixelBuffer::~PixelBuffer() {
    if (data_) {
        FreePixelMemory(data_, size_);
    }
}

bool operator==(const PixelBuffer& a, const PixelBuffer& b) {
    // The zero-size test keeps null pointers away from memcmp.
    return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.data_, b.data_, a.size_) == 0);
}

Image::Image(int width, int height, PixelFormat format) : width_(width), height_(height), format_(format) {
    if (width < 0 || height < 0) {
        throw ArgumentOutOfRangeException("Image size must not be negative: " + std::to_string(width) + " x " +
                                          std::to_string(height));
    }
    // The cast makes the whole product size_t: 50000 x 50000 x 4 is 10,000,000,000 bytes, beyond a
    // 32-bit int. It must follow the sign check, since a negative width would turn into a huge
    // size.
    bytes_ = PixelBuffer(static_cast<size_t>(width) * height * BytesPerPixel(format));
}

void Image::CheckInside(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw ArgumentOutOfRangeException("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                          ") is outside the " + std::to_string(width_) + " x " +
                                          std::to_string(height_) + " image");
    }
}

Color32 Image::GetPixel(int x, int y) const {
    CheckInside(x, y);
    const uint8_t* p = Row(y) + x * BytesPerPixel(format_);
    switch (format_) {
    case PixelFormat::Rgb24:
        return {p[0], p[1], p[2], 255};
    case PixelFormat::Rgba32:
        return {p[0], p[1], p[2], p[3]};
    case PixelFormat::Alpha8:
        return {255, 255, 255, p[0]};
    }
    return {};
}

void Image::SetPixel(int x, int y, Color32 c) {
    CheckInside(x, y);
    uint8_t* p = Row(y) + x * BytesPerPixel(format_);
    switch (format_) {
    case PixelFormat::Rgb24:
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
        break;
    case PixelFormat::Rgba32:
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        break;
    case PixelFormat::Alpha8:
        p[0] = c.a;
        break;
    }
}

void Image::Fill(Color32 c) {
    const int bpp = BytesPerPixel(format_);
    // Only the first bytes of the pixel are copied, so Alpha8 needs its alpha in front; Rgb24
    // leaves the fourth byte unused.
    const uint8_t px[4] = {format_ == PixelFormat::Alpha8 ? c.a : c.r, c.g, c.b, c.a};
    const size_t size = bytes_.size();
    if (size == 0) {
        return;
    }
    uint8_t* d = bytes_.data();
    std::memcpy(d, px, static_cast<size_t>(bpp));
    // Double the filled run each pass: a handful of block copies for a whole frame.
    for (size_t done = static_cast<size_t>(bpp); done < size;) {
        // n never exceeds the filled part, so source and destination do not overlap. Ten Rgba32
        // pixels grow as 4, 8, 16, 32, then 40 bytes.
        size_t n = std::min(done, size - done);
        std::memcpy(d + done, d, n);
        done += n;
    }
}

Image Image::Converted(PixelFormat format) const {
    if (format == format_) {
        return *this;
    }
    Image out(width_, height_, format);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Going through Color32 settles the missing channels: Rgb24 to Alpha8 gives 255
            // everywhere, and Alpha8 to Rgb24 gives solid white.
            out.SetPixel(x, y, GetPixel(x, y));
        }
    }
    return out;
}

} // namespace engine
