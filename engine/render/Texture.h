#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Color32.h"
#include "engine/render/Image.h"

namespace engine {

/// A picture in memory: RGBA pixels, rows bottom-up (pixel (0, 0) is the lower-left corner), and the asset's
/// name. A texture that was only sized has no pixels yet and reads as transparent.
///
/// Pixels are stored once. A texture filled with straight alpha keeps it and builds the premultiplied form the
/// rasteriser samples on demand (an opaque picture needs none: it is its own); one filled premultiplied
/// (pictures that are only drawn) keeps just that form. A texture with a pixel source holds its pixels only
/// while they are resident: Release drops them and the next use makes them again, so any access always finds
/// them.
class Texture : public Asset {
public:
    /// Makes the pixels of the texture's size, straight alpha (they are premultiplied after).
    using PixelSource = std::function<Image()>;

    ~Texture() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Sets the size; the pixels become transparent black (they are allocated when first written).
    void SetSize(int width, int height);

    /// Takes the pixels of an image of any format (RGB gets alpha 255, coverage becomes white).
    void SetPixels(Image image);
    /// Takes RGBA pixels whose alpha is already premultiplied; they are the only copy kept.
    void SetPremultipliedPixels(Image image);
    /// Sizes the texture and lets `source` make its (premultiplied) pixels on first use and after each Release.
    void SetPixelSource(int width, int height, PixelSource source);
    /// The stored pixels, made resident first: straight alpha, or premultiplied when StoresPremultiplied.
    /// Empty while the texture is only sized.
    const Image& Pixels() const;
    bool StoresPremultiplied() const { return storesPremultiplied_; }
    /// Whether drawing it shows anything: pixels were written or a source can make them (no decode).
    bool HasPixels() const { return source_ || !pixels_.Empty(); }
    /// Straight-alpha colour of one pixel.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);

    /// Replaces the pixels with a PNG file's; throws IOException.
    void LoadPng(const std::string& path);
    void LoadPngBytes(const std::vector<uint8_t>& bytes);

    /// The pixels with alpha premultiplied, as the rasteriser samples them; rebuilt after a change.
    const Image& PremultipliedPixels() const;
    /// Grows with every change of the pixels (not with a release and its reload: they come back equal).
    uint64_t Version() const { return version_; }

    /// Queues the making of a texture's pixels (source and premultiplication) on the one background decoder,
    /// so a picture about to be shown is ready when it is first drawn; the next use takes them, waiting if they
    /// are being made, making them itself if the decoder has not started on them. Counts as a use (the
    /// pixels are wanted, also when they are resident or on their way). No-op for textures without a source.
    /// The source must then be safe to run off the engine's thread.
    void Prefetch() const;
    /// Whether a prefetch is queued, under way or done but not yet taken.
    bool IsPrefetching() const { return prefetch_ != nullptr; }
    /// Waits until the background decoder has nothing queued or under way (tests and benches).
    static void WaitForPrefetches();
    /// Drops the pixels of a texture with a source (or their prefetch, which is cancelled when not started) until
    /// they are used again; no-op for others.
    void Release();
    /// Whether its pixels are in memory (always, but for a released or not yet used texture with a source).
    bool IsResident() const { return !source_ || resident_; }
    /// Bytes of pixels the texture holds now, its premultiplied cache included.
    size_t ResidentBytes() const { return pixels_.SizeBytes() + premultiplied_.SizeBytes(); }
    /// The use clock's value at the texture's last pixel access (0: never used).
    uint64_t LastUse() const { return lastUse_; }
    /// A clock every pixel access advances: a texture with LastUse() <= a value read earlier was not used since.
    static uint64_t UseClock();
    /// Bytes of pixels held by every texture of the process.
    static size_t TotalResidentBytes();

private:
    void Touch() { ++version_; }
    void Allocate();
    void CheckInside(int x, int y) const;
    void MakeResident() const;
    void MakeStraight();
    void Store(Image pixels, bool premultiplied) const;
    void StoreMade(Image pixels, bool opaque) const;
    void CancelPrefetch() const;
    void DropCache() const;

    int width_ = 0;
    int height_ = 0;
    mutable Image pixels_;
    mutable bool storesPremultiplied_ = false;
    mutable bool resident_ = false;
    PixelSource source_;
    uint64_t version_ = 1;
    mutable Image premultiplied_;
    mutable uint64_t premultipliedVersion_ = 0;
    mutable bool opaque_ = false;
    mutable uint64_t lastUse_ = 0;

public:
    struct Prefetching; // defined with the decoder

private:
    mutable std::shared_ptr<Prefetching> prefetch_;
};

} // namespace engine
