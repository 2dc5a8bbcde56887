#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/BlendKernels.h"
#include "engine/render/KernelSet.h"
#include "engine/render/RectInt.h"

namespace engine {

class Image;
class RenderTarget;
class Texture;
struct BlendKernels;

enum class TextureFilter : int32_t {
    Bilinear = 0,
    /// Nearest texel.
    Point = 1,
};

/// How a textured quad is drawn.
struct QuadPaint {
    /// Multiplies the texture's colour and alpha.
    Color tint = Color::white();
    /// Multiplies the opacity on top of the tint's alpha.
    float alpha = 1;
    TextureFilter filter = TextureFilter::Bilinear;
};

/// A half-plane of target pixels: a pixel is kept when a (x + 0.5) + b (y + 0.5) + c >= 0 at its centre (> 0
/// when strict), so two planes facing each other on one line, one strict, share its pixels without overlap.
struct ClipPlane {
    double a = 0, b = 0, c = 0;
    bool strict = false;
    /// Anti-aliased: a pixel is covered by how far its centre lies inside, from none half a pixel outside the
    /// line to all half a pixel inside.
    bool soft = false;
};

/// Draws textured and solid quads into a render target, in software, pixel-exact and deterministic.
///
/// Geometry: a quad is a source rectangle of `width x height` pixels whose own coordinates run from (0, 0) at its
/// lower-left corner; `transform` maps them to target pixels (lower-left origin). A target pixel is drawn when its
/// centre falls inside the mapped quad (edges half-open, so quads sharing an edge never overlap), and it samples
/// the source at the point its centre maps back to; samples clamp to the source rectangle, so neighbouring cells
/// of an atlas never bleed in. A quad that keeps axes at unit scale is snapped to whole pixels (its corner rounds
/// to the nearest pixel) and copies its texels without filtering, which keeps sprites crisp.
///
/// Blending: "source over" with premultiplied alpha; the target holds premultiplied colours. A fully opaque source
/// pixel replaces the target pixel, a fully transparent one leaves it untouched, and everything between rounds
/// to the nearest level.
class Rasterizer {
public:
    explicit Rasterizer(RenderTarget& target);
    /// Uses one instruction set for its inner loops (the best supported one when this one is not).
    Rasterizer(RenderTarget& target, KernelSet kernels);

    RenderTarget& Target() const { return *target_; }
    KernelSet Kernels() const { return kernelSet_; }

    /// Limits drawing to a rectangle of target pixels (lower-left origin) as well as the frame.
    void SetClipRect(const RectInt& rect) { clip_ = rect; }
    void ClearClipRect() { clip_.reset(); }
    const std::optional<RectInt>& ClipRect() const { return clip_; }
    /// Limits drawing to the pixels every plane keeps (fills, radial wedges, tiles cut at an edge).
    void SetClipPlanes(std::vector<ClipPlane> planes);
    void ClearClipPlanes() { SetClipPlanes({}); }
    const std::vector<ClipPlane>& ClipPlanes() const { return planes_; }
    /// Multiplies everything drawn by a coverage mask (Alpha8) whose pixel (0, 0) is target pixel `origin`;
    /// pixels outside it are not drawn. The mask must outlive its use; null clears it.
    void SetClipMask(const Image* coverage, int originX = 0, int originY = 0);
    const Image* ClipMask() const { return mask_; }

    /// Whether a `width x height` quad drawn by `transform` reaches every pixel of `area`: exact for quads that snap
    /// to whole pixels, a pixel in from the quad's edges for other quads that keep their axes, never for turned ones.
    static bool QuadCovers(const Affine2D& transform, int width, int height, const RectInt& area);
    /// Sets every pixel of the target (the clip rectangle does not apply).
    void Clear(Color color);
    /// Draws the whole texture.
    void DrawTexture(const Texture& texture, const Affine2D& transform, const QuadPaint& paint = {});
    /// Draws a rectangle of the texture (texture pixels, lower-left origin).
    void DrawTexture(const Texture& texture, const RectInt& sourceRect, const Affine2D& transform,
                     const QuadPaint& paint = {});
    /// Draws from premultiplied RGBA pixels.
    void DrawImage(const Image& premultiplied, const RectInt& sourceRect, const Affine2D& transform,
                   const QuadPaint& paint = {});
    /// Draws coverage pixels (an 8-bit mask such as glyphs) in a colour given with straight alpha.
    void DrawMask(const Image& coverage, const RectInt& sourceRect, const Affine2D& transform, Color color,
                  TextureFilter filter = TextureFilter::Bilinear);
    /// Fills a rectangle given in target pixels.
    void FillRect(const Rect& rect, Color color);
    /// Fills a `size` rectangle with its lower-left corner at the origin, mapped by `transform`.
    void FillQuad(const Affine2D& transform, Vector2 size, Color color);

private:
    RectInt ClipBox() const;
    /// Narrows the span [x0, x1) of row y to the clip planes; false when nothing is left.
    bool NarrowToPlanes(int y, int& x0, int& x1) const;
    /// The quad's spans as the scan gives them, narrowed to the clip planes.
    template <class Emit> void Scan(const Affine2D& m, double w, double h, const RectInt& clip, Emit&& emit) const;
    /// Whether drawn pixels are scaled by a coverage (the clip mask or soft planes).
    bool Covering() const { return mask_ || soft_; }
    /// Scales premultiplied pixels (or coverage) of row y from x by the clip mask and the soft planes.
    void ApplyMask(int y, int x, int n, uint32_t* pixels) const;
    void ApplyMask(int y, int x, int n, uint8_t* coverage) const;
    /// The soft planes' coverage of n pixels of row y from x, into planeCoverage_; false when all are whole.
    bool PlaneCoverage(int y, int x, int n) const;
    void CheckSource(const Image& source, const RectInt& sourceRect) const;
    /// Rows row0 and row1 of `src` filtered along x for n pixels from u (steps du), each kept for the next target
    /// rows of a magnified draw that read it again.
    void FilteredRows(const BlendKernels::Source& src, int row0, int row1, int64_t u, int64_t du, int n,
                      const uint32_t** top, const uint32_t** bottom);

    struct Filtered {
        int row = -1;
        int64_t u = 0;
        int n = 0;
        std::vector<uint32_t> pixels;
    };

    RenderTarget* target_;
    KernelSet kernelSet_;
    const BlendKernels* kernels_;
    std::optional<RectInt> clip_;
    std::vector<ClipPlane> planes_;
    bool soft_ = false;
    mutable std::vector<uint8_t> planeCoverage_;
    const Image* mask_ = nullptr;
    int maskX_ = 0, maskY_ = 0;
    std::vector<uint32_t> spanPixels_;
    std::vector<uint8_t> spanCoverage_;
    Filtered filtered_[2];
};

} // namespace engine
