#pragma once
#include "engine/base/Math.h"
#include "engine/render/Color32.h"
#include "engine/render/Image.h"
#include "engine/render/RectInt.h"

namespace engine {

/// A frame to draw into: RGBA pixels with premultiplied alpha, pixel (0, 0) at the lower-left corner.
/// A frame cleared to an opaque colour stays opaque under drawing, and then its pixels are plain colours.
class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(int width, int height);

    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    RectInt Bounds() const { return {0, 0, Width(), Height()}; }
    /// Every pixel set to the colour (given with straight alpha).
    void Clear(Color color);
    void Clear(Color32 color);

    /// A stored (premultiplied) pixel; throws ArgumentOutOfRangeException outside the frame.
    Color32 GetPixel(int x, int y) const { return pixels_.GetPixel(x, y); }
    /// Stores a premultiplied pixel.
    void SetPixel(int x, int y, Color32 c) { pixels_.SetPixel(x, y, c); }
    /// RGBA rows, bottom row first.
    Image& Pixels() { return pixels_; }
    const Image& Pixels() const { return pixels_; }

    /// Copies a rectangle given in pixels from the lower-left corner into an RGB image whose row 0 is the
    /// rectangle's bottom row, as graphics read-back does; alpha is dropped. Throws ArgumentOutOfRangeException
    /// for a rectangle that is empty or not inside the frame.
    Image ReadPixels(const RectInt& rect) const;
    /// The same with each edge rounded to the nearest pixel.
    Image ReadPixels(const Rect& rect) const { return ReadPixels(RectInt::FromRect(rect)); }
    /// The same rectangle with alpha kept.
    Image ReadPixelsRgba(const RectInt& rect) const;

private:
    void CheckReadRect(const RectInt& rect) const;

    Image pixels_;
};

} // namespace engine
