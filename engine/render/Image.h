#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Color32.h"

namespace engine {

enum class PixelFormat : int32_t {
    /// 8-bit red, green, blue.
    Rgb24 = 0,
    /// 8-bit red, green, blue, alpha.
    Rgba32 = 1,
    /// 8-bit coverage or alpha only.
    Alpha8 = 2,
};

/// Bytes one pixel of the format takes.
constexpr int BytesPerPixel(PixelFormat format) {
    return format == PixelFormat::Rgb24 ? 3 : format == PixelFormat::Rgba32 ? 4 : 1;
}

/// Memory for pixels. Blocks of frame size are aligned to 2 MiB and offered huge pages: a sprite's rows lie a
/// frame row apart, one page each, and would otherwise cost a TLB miss a row.
void* AllocatePixelMemory(size_t bytes);
void FreePixelMemory(void* memory, size_t bytes);

/// An owned block of pixel bytes. Filled, copied and compared with whole-block operations, so a frame-sized
/// buffer costs the same in a debug build as in a release one.
class PixelBuffer {
public:
    PixelBuffer() = default;
    /// `size` zero bytes.
    explicit PixelBuffer(size_t size);
    PixelBuffer(const PixelBuffer& other);
    PixelBuffer(PixelBuffer&& other) noexcept : data_(other.data_), size_(other.size_) {
        other.data_ = nullptr;
        other.size_ = 0;
    }
    PixelBuffer& operator=(PixelBuffer other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~PixelBuffer();

    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    uint8_t& operator[](size_t i) { return data_[i]; }
    friend bool operator==(const PixelBuffer& a, const PixelBuffer& b);

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

/// Pixels in memory, rows packed without padding and stored bottom-up: row 0 is the bottom row, so pixel
/// (x, y) counts from the lower-left corner like every pixel coordinate of the engine.
class Image {
public:
    Image() = default;
    /// Zero-filled pixels (transparent black).
    Image(int width, int height, PixelFormat format);

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelFormat Format() const { return format_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    /// Bytes per row.
    int Stride() const { return width_ * BytesPerPixel(format_); }
    uint8_t* Row(int y) { return bytes_.data() + static_cast<size_t>(y) * Stride(); }
    const uint8_t* Row(int y) const { return bytes_.data() + static_cast<size_t>(y) * Stride(); }
    uint8_t* Data() { return bytes_.data(); }
    const uint8_t* Data() const { return bytes_.data(); }
    size_t SizeBytes() const { return bytes_.size(); }

    /// RGB pixels read with alpha 255, coverage pixels as white with that alpha. Throws
    /// ArgumentOutOfRangeException outside the image.
    Color32 GetPixel(int x, int y) const;
    /// Coverage pixels keep the alpha, RGB pixels drop it.
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    /// A copy in another format (alpha dropped, or set to 255, or taken as coverage).
    Image Converted(PixelFormat format) const;

    friend bool operator==(const Image&, const Image&) = default;

private:
    void CheckInside(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Rgba32;
    PixelBuffer bytes_;
};

} // namespace engine
