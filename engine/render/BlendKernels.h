#pragma once
#include <cstdint>

#include "engine/render/KernelSet.h"

namespace engine {

/// The rasteriser's span loops, one table per instruction set. Pixels are premultiplied RGBA packed as
/// little-endian 32-bit words (r in the low byte). Blending is "source over" on premultiplied colours,
/// dst = src + dst * (255 - src.a) / 255 rounded, so an opaque source replaces and a zero source keeps.
struct BlendKernels {
    /// Source positions are 32.32 fixed point in texels. Steps along a row are exact integer additions.
    static constexpr int64_t kFixedOne = int64_t(1) << 32;

    /// A rectangle of premultiplied RGBA words to sample.
    struct Source {
        const uint32_t* origin; ///< texel (0, 0) of the rectangle
        int stride;             ///< words per row
        int width, height;
    };

    /// Per-channel factor of 0..256 (256 keeps the channel) applied to a source before it blends.
    struct Multiplier {
        uint16_t r = 256, g = 256, b = 256, a = 256;
        bool IsIdentity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
    };

    /// dst[i] = src[i] * m over dst[i]; `m` may be null for the identity.
    void (*blendSpan)(uint32_t* dst, const uint32_t* src, int n, const Multiplier* m);
    /// dst[i] = colour over dst[i].
    void (*blendSolid)(uint32_t* dst, int n, uint32_t colour);
    /// dst[i] = colour * coverage[i] / 255 over dst[i].
    void (*blendMask)(uint32_t* dst, const uint8_t* coverage, int n, uint32_t colour);
    /// out[i] = bilinear sample at (u + i du, v + i dv), clamped to the source rectangle. Weights have 8 bits
    /// (the position rounds to 1/256 texel) and each of the two passes truncates, so a sample on a texel centre
    /// reads that texel exactly.
    void (*bilinearSpan)(const Source& src, int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t* out);

    static const BlendKernels& For(KernelSet set);
};

} // namespace engine
