#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Color32.h"
#include "engine/render/Image.h"

namespace engine {

/// A picture in memory: RGBA pixels with straight alpha, rows bottom-up (pixel (0, 0) is the lower-left
/// corner), and the asset's name. A texture that was only sized has no pixels yet and reads as transparent.
class Texture : public Asset {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Sets the size; the pixels become transparent black (they are allocated when first written).
    void SetSize(int width, int height);

    /// Takes the pixels of an image of any format (RGB gets alpha 255, coverage becomes white).
    void SetPixels(Image image);
    /// Straight-alpha RGBA pixels; empty while the texture is only sized.
    const Image& Pixels() const { return pixels_; }
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);

    /// Replaces the pixels with a PNG file's; throws IOException.
    void LoadPng(const std::string& path);
    void LoadPngBytes(const std::vector<uint8_t>& bytes);

    /// The pixels with alpha premultiplied, as the rasteriser samples them; rebuilt after a change.
    const Image& PremultipliedPixels() const;
    /// Grows with every change of the pixels.
    uint64_t Version() const { return version_; }

private:
    void Touch() { ++version_; }
    void Allocate();
    void CheckInside(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    Image pixels_;
    uint64_t version_ = 1;
    mutable Image premultiplied_;
    mutable uint64_t premultipliedVersion_ = 0;
};

} // namespace engine
