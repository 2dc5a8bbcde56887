/*
 * Clears the frame and copies rectangles out of it. Both read-backs pass CheckReadRect first, so
 * their row loops can index the stored pixels without further tests, and both return the
 * rectangle's bottom row as row 0.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Exception.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height) : pixels_(width, height, PixelFormat::Rgba32) {}

void RenderTarget::Clear(Color color) {
    // Premultiplies here because the Color32 overload writes its bytes as they are and takes them
    // as already premultiplied.
    Clear(Color32::FromColor(color).Premultiplied());
}

void RenderTarget::Clear(Color32 color) {
    uint32_t packed;
    std::memcpy(&packed, &color, 4);
    auto* p = reinterpret_cast<uint32_t*>(pixels_.Data());
    std::fill(p, p + static_cast<size_t>(Width()) * Height(), packed);
}

void RenderTarget::CheckReadRect(const RectInt& rect) const {
    // The empty test is needed on its own: Contains accepts a zero-size rectangle such as {5, 5,
    // 0, 0} in a 10 x 10 frame.
    if (rect.IsEmpty() || !Bounds().Contains(rect)) {
        throw ArgumentOutOfRangeException("Read-back rectangle (" + std::to_string(rect.x) + ", " +
                                          std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", " +
                                          std::to_string(rect.height) + ") is not inside the " +
                                          std::to_string(Width()) + " x " + std::to_string(Height()) + " frame");
    }
}

Image RenderTarget::ReadPixels(const RectInt& rect) const {
    CheckReadRect(rect);
    Image out(rect.width, rect.height, PixelFormat::Rgb24);
    for (int row = 0; row < rect.height; ++row) {
        const uint8_t* src = pixels_.Row(rect.y + row) + static_cast<size_t>(rect.x) * 4;
        uint8_t* dst = out.Row(row);
        for (int i = 0; i < rect.width; ++i) {
            // The colour bytes stay premultiplied, so they are plain colours only where the frame
            // is opaque.
            dst[3 * i] = src[4 * i];
            dst[3 * i + 1] = src[4 * i + 1];
            dst[3 * i + 2] = src[4 * i + 2];
        }
    }
    return out;
}

Image RenderTarget::ReadPixelsRgba(const RectInt& rect) const {
    CheckReadRect(rect);
    Image out(rect.width, rect.height, PixelFormat::Rgba32);
    for (int row = 0; row < rect.height; ++row) {
        std::memcpy(out.Row(row), pixels_.Row(rect.y + row) + static_cast<size_t>(rect.x) * 4,
                    static_cast<size_t>(rect.width) * 4);
    }
    return out;
}

} // namespace engine
