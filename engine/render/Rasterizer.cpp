#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exception.h"
#include "engine/render/BlendKernels.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words are read with red in the low byte");

namespace engine {

namespace {

// Source coordinates are 32.32 fixed point in texels; steps along a row are exact integer additions, so a
// span's samples do not depend on where it was split.
constexpr int64_t kOne = BlendKernels::kFixedOne;
constexpr int64_t kHalf = kOne / 2;
// Bilinear weights have 8 bits; adding half a weight step rounds the position to the nearest 1/256 texel, so a
// sample a hair off a texel centre still reads that texel alone.
constexpr int64_t kWeightRound = int64_t(1) << 23;
constexpr int kChunk = 256;
// From this many target rows per source row on, a magnified draw filters each source row along x once and keeps
// it for the target rows that read it again; below it, filtering rows twice would cost more than it saves.
constexpr float kRowReuseScale = 1.25f;

inline bool Inside(int64_t u, int64_t v, int64_t w, int64_t h) {
    return static_cast<uint64_t>(u) < static_cast<uint64_t>(w) && static_cast<uint64_t>(v) < static_cast<uint64_t>(h);
}

// Keeps the part of [lo, hi] where 0 <= a X + c < limit; false when nothing of it may be left.
bool Narrow(double a, double c, double limit, double& lo, double& hi) {
    if (std::fabs(a) < 1e-18) {
        return c >= -1e-6 && c < limit + 1e-6;
    }
    double x1 = -c / a, x2 = (limit - c) / a;
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    lo = std::max(lo, x1);
    hi = std::min(hi, x2);
    return lo <= hi + 2.0;
}

inline int ClampToInt(double v) {
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

// Calls emit(y, x0, x1, u, v, du, dv) for each row of target pixels whose centres map inside [0, w) x [0, h)
// of the quad's own space, within `clip`; (u, v) is the fixed-point source position of pixel x0.
template <class Emit> void ScanQuad(const Affine2D& m, double w, double h, const RectInt& clip, Emit&& emit) {
    // Beyond a billion pixels a side the fixed-point positions would overflow; nothing drawable is that large.
    w = std::min(w, 1e9);
    h = std::min(h, 1e9);
    double det = static_cast<double>(m.m00) * m.m11 - static_cast<double>(m.m01) * m.m10;
    if (!(std::fabs(det) > 1e-12) || !std::isfinite(det) || !std::isfinite(m.m02) || !std::isfinite(m.m12) ||
        !(w > 0) || !(h > 0) || clip.IsEmpty()) {
        return;
    }
    // Inverse map: u = ua X + ub Y + uc, v = va X + vb Y + vc, for target points (X, Y).
    const double ua = m.m11 / det, ub = -m.m01 / det, va = -m.m10 / det, vb = m.m00 / det;
    const double uc = -(ua * m.m02 + ub * m.m12), vc = -(va * m.m02 + vb * m.m12);
    if (std::fabs(ua) > 1e6 || std::fabs(va) > 1e6 || std::fabs(ub) > 1e6 || std::fabs(vb) > 1e6) {
        return; // smaller than a millionth of a pixel
    }
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    const double cornerU[4] = {0, w, 0, w}, cornerV[4] = {0, 0, h, h};
    for (int i = 0; i < 4; ++i) {
        double x = m.m00 * cornerU[i] + m.m01 * cornerV[i] + m.m02;
        double y = m.m10 * cornerU[i] + m.m11 * cornerV[i] + m.m12;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const int cx0 = std::max(clip.x, ClampToInt(std::floor(minX)) - 1);
    const int cx1 = std::min(clip.xMax(), ClampToInt(std::ceil(maxX)) + 1);
    const int y0 = std::max(clip.y, ClampToInt(std::floor(minY)) - 1);
    const int y1 = std::min(clip.yMax(), ClampToInt(std::ceil(maxY)) + 1);
    if (cx0 >= cx1 || y0 >= y1) {
        return;
    }
    const int64_t W = std::llround(w * kOne), H = std::llround(h * kOne);
    const int64_t du = std::llround(ua * kOne), dv = std::llround(va * kOne);
    if (ub == 0 && va == 0) {
        // Axes kept: every row spans the same columns from the same u; only v moves, one row to the next. The
        // same sums as the general loop below, done once.
        double lo = cx0 + 0.5, hi = cx1 - 0.5;
        if (!Narrow(ua, uc, w, lo, hi)) {
            return;
        }
        int x0 = std::max(cx0, ClampToInt(std::ceil(lo - 0.5)) - 1);
        int x1 = std::min(cx1, ClampToInt(std::floor(hi - 0.5)) + 2);
        if (x0 >= x1) {
            return;
        }
        int64_t u = std::llround((ua * (x0 + 0.5) + uc) * static_cast<double>(kOne));
        while (x0 < x1 && !Inside(u, 0, W, 1)) {
            ++x0, u += du;
        }
        int64_t ue = u + (x1 - 1 - x0) * du;
        while (x1 > x0 && !Inside(ue, 0, W, 1)) {
            --x1, ue -= du;
        }
        if (x0 >= x1) {
            return;
        }
        for (int y = y0; y < y1; ++y) {
            const double cv = vb * (y + 0.5) + vc;
            if (!(cv >= -1e-6 && cv < h + 1e-6)) {
                continue;
            }
            const int64_t v = std::llround(cv * static_cast<double>(kOne));
            if (Inside(0, v, 1, H)) {
                emit(y, x0, x1, u, v, du, int64_t(0));
            }
        }
        return;
    }
    for (int y = y0; y < y1; ++y) {
        const double Y = y + 0.5;
        const double cu = ub * Y + uc, cv = vb * Y + vc;
        double lo = cx0 + 0.5, hi = cx1 - 0.5;
        if (!Narrow(ua, cu, w, lo, hi) || !Narrow(va, cv, h, lo, hi)) {
            continue;
        }
        // One pixel of slack on each side; the exact fixed-point test below decides.
        int x0 = std::max(cx0, ClampToInt(std::ceil(lo - 0.5)) - 1);
        int x1 = std::min(cx1, ClampToInt(std::floor(hi - 0.5)) + 2);
        if (x0 >= x1) {
            continue;
        }
        int64_t u = std::llround((ua * (x0 + 0.5) + cu) * static_cast<double>(kOne));
        int64_t v = std::llround((va * (x0 + 0.5) + cv) * static_cast<double>(kOne));
        while (x0 < x1 && !Inside(u, v, W, H)) {
            ++x0, u += du, v += dv;
        }
        int64_t ue = u + (x1 - 1 - x0) * du, ve = v + (x1 - 1 - x0) * dv;
        while (x1 > x0 && !Inside(ue, ve, W, H)) {
            --x1, ue -= du, ve -= dv;
        }
        if (x0 < x1) {
            emit(y, x0, x1, u, v, du, dv);
        }
    }
}

// Whether the quad keeps axes at unit scale closely enough (a sixteenth of a pixel over its size) to be copied
// texel for texel; then (x, y) is its snapped lower-left pixel.
bool SnapsToPixels(const Affine2D& m, int w, int h, int* x, int* y) {
    const double extent = std::max(w, h), tolerance = 1.0 / 16.0;
    if (std::fabs(m.m00 - 1.0) * extent > tolerance || std::fabs(m.m11 - 1.0) * extent > tolerance ||
        std::fabs(m.m01) * extent > tolerance || std::fabs(m.m10) * extent > tolerance || !(std::fabs(m.m02) < 1e9f) ||
        !(std::fabs(m.m12) < 1e9f)) {
        return false;
    }
    *x = static_cast<int>(std::floor(m.m02 + 0.5));
    *y = static_cast<int>(std::floor(m.m12 + 0.5));
    return true;
}

// Texel pair and weight along one axis, clamped to [0, size); the same rounding as the colour kernels.
constexpr uint32_t kLanes = 0x00FF00FFu;

struct Tap {
    int i0, i1;
    uint32_t f;
};
inline Tap MakeTap(int64_t u, int size) {
    const int32_t s = static_cast<int32_t>((u - kHalf + kWeightRound) >> 24);
    const int i = s >> 8;
    return {std::max(i, 0), std::min(i + 1, size - 1), static_cast<uint32_t>(s & 255)};
}

inline uint32_t Nearest(const BlendKernels::Source& src, int64_t u, int64_t v) {
    return src.origin[static_cast<ptrdiff_t>(v >> 32) * src.stride + static_cast<int>(u >> 32)];
}

struct MaskSource {
    const uint8_t* origin;
    int stride;
    int w, h;

    uint8_t Bilinear(int64_t u, int64_t v) const {
        const Tap tu = MakeTap(u, w), tv = MakeTap(v, h);
        const uint8_t* r0 = origin + static_cast<ptrdiff_t>(tv.i0) * stride;
        const uint8_t* r1 = origin + static_cast<ptrdiff_t>(tv.i1) * stride;
        const uint32_t gu = 256 - tu.f, gv = 256 - tv.f;
        const uint32_t top = r0[tu.i0] * gu + r0[tu.i1] * tu.f;
        const uint32_t bottom = r1[tu.i0] * gu + r1[tu.i1] * tu.f;
        return static_cast<uint8_t>((top * gv + bottom * tv.f + 32768) >> 16);
    }
    uint8_t Nearest(int64_t u, int64_t v) const {
        return origin[static_cast<ptrdiff_t>(v >> 32) * stride + static_cast<int>(u >> 32)];
    }
};

BlendKernels::Multiplier MakeMultiplier(Color tint, float alpha) {
    const float k = Mathf::Clamp01(tint.a) * Mathf::Clamp01(alpha);
    auto level = [k](float channel) { return static_cast<uint16_t>(std::lround(Mathf::Clamp01(channel) * k * 256)); };
    BlendKernels::Multiplier m;
    m.r = level(tint.r), m.g = level(tint.g), m.b = level(tint.b), m.a = level(1.0f);
    return m;
}

// Whether every sample of a row between source positions ua and ub (v fixed) reads the same texels; then `out`
// is that sample.
bool UniformAlongRow(const BlendKernels::Source& src, int64_t ua, int64_t ub, int64_t v, bool bilinear, uint32_t* out) {
    if (ua > ub) {
        std::swap(ua, ub);
    }
    int c0, c1, r0, r1;
    uint32_t fv = 0;
    if (bilinear) {
        const Tap lo = MakeTap(ua, src.width), hi = MakeTap(ub, src.width), tv = MakeTap(v, src.height);
        c0 = lo.i0, c1 = hi.i1, r0 = tv.i0, r1 = tv.i1, fv = tv.f;
    } else {
        c0 = static_cast<int>(ua >> 32), c1 = static_cast<int>(ub >> 32), r0 = r1 = static_cast<int>(v >> 32);
    }
    if (c1 - c0 < 8) {
        return false; // short runs are cheaper to sample
    }
    const uint32_t* row0 = src.origin + static_cast<ptrdiff_t>(r0) * src.stride;
    const uint32_t* row1 = src.origin + static_cast<ptrdiff_t>(r1) * src.stride;
    const uint32_t a = row0[c0], b = row1[c0];
    // Most runs that are not uniform differ at their end or middle: those are turned down before the scan.
    const int mid = c0 + (c1 - c0) / 2;
    if (row0[c1] != a || row1[c1] != b || row0[mid] != a || row1[mid] != b) {
        return false;
    }
    // Blocks without an early exit inside, so the compiler can take several texels a step.
    constexpr int kBlock = 32;
    for (int c = c0 + 1; c <= c1; c += kBlock) {
        const int end = std::min(c + kBlock, c1 + 1);
        uint32_t diff = 0;
        for (int k = c; k < end; ++k) {
            diff |= (row0[k] ^ a) | (row1[k] ^ b);
        }
        if (diff != 0) {
            return false;
        }
    }
    if (!bilinear || a == b) {
        *out = a;
        return true;
    }
    // The vertical pass of the bilinear filter, as the span kernels do it.
    const uint32_t g = 256 - fv;
    const uint32_t rb = (((a & kLanes) * g + (b & kLanes) * fv) >> 8) & kLanes;
    const uint32_t ga = ((((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * fv) >> 8) & kLanes;
    *out = rb | (ga << 8);
    return true;
}

// Whether n unit steps from u all sit on texel centres inside the source (no horizontal filtering then).
bool OnTexelCentres(const BlendKernels::Source& src, int64_t u, int n) {
    const Tap first = MakeTap(u, src.width);
    const int64_t last = u + (n - 1) * kOne;
    return first.f == 0 && ((u - kHalf) >> 32) >= 0 && ((last - kHalf) >> 32) < src.width &&
           ((u - kHalf) & (kOne - 1)) < kWeightRound;
}

// (1 - f) p + f q per texel pair, f in 0..256, as the filter's vertical pass does it.
void LerpRows(const uint32_t* p, const uint32_t* q, uint32_t f, int n, uint32_t* out) {
    if (f == 0) {
        std::copy_n(p, n, out);
        return;
    }
    const uint32_t g = 256 - f;
    int i = 0;
#if defined(__SSE2__)
    // Four pixels a step on 16-bit lanes: p g + q f stays below 2^16, so the sums are the scalar ones.
    const __m128i zero = _mm_setzero_si128();
    const __m128i wf = _mm_set1_epi16(static_cast<int16_t>(f)), wg = _mm_set1_epi16(static_cast<int16_t>(g));
    auto lerp = [&](__m128i a, __m128i b) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wg), _mm_mullo_epi16(b, wf)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i));
        const __m128i lo = lerp(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i hi = lerp(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t a = p[i], b = q[i];
        const uint32_t rb = (((a & kLanes) * g + (b & kLanes) * f) >> 8) & kLanes;
        const uint32_t ga = ((((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f) >> 8) & kLanes;
        out[i] = rb | (ga << 8);
    }
}

void MultiplySpan(uint32_t* pixels, int n, const BlendKernels::Multiplier& m) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = pixels[i];
        const uint32_t r = ((p & 0xFF) * m.r + 128) >> 8, g = (((p >> 8) & 0xFF) * m.g + 128) >> 8;
        const uint32_t b = (((p >> 16) & 0xFF) * m.b + 128) >> 8, a = ((p >> 24) * m.a + 128) >> 8;
        pixels[i] = r | (g << 8) | (b << 16) | (a << 24);
    }
}

inline uint32_t Pack(Color32 c) {
    return static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) |
           (static_cast<uint32_t>(c.a) << 24);
}

inline void PrefetchRow(const uint32_t* row, int n) {
    for (int i = 0; i < n; i += 16) {
        __builtin_prefetch(row + i);
    }
}

// x * f / 255 rounded, for both 16-bit lanes of `x`.
inline uint32_t MulDiv255Lanes(uint32_t x, uint32_t f) {
    uint32_t t = x * f + 0x00800080u;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

inline uint32_t* TargetRow(RenderTarget& target, int y) {
    return reinterpret_cast<uint32_t*>(target.Pixels().Row(y));
}

} // namespace

template <class Emit>
void Rasterizer::Scan(const Affine2D& m, double w, double h, const RectInt& clip, Emit&& emit) const {
    if (planes_.empty()) {
        ScanQuad(m, w, h, clip, emit);
        return;
    }
    ScanQuad(m, w, h, clip, [&](int y, int x0, int x1, int64_t u, int64_t v, int64_t du, int64_t dv) {
        const int start = x0;
        if (NarrowToPlanes(y, x0, x1)) {
            emit(y, x0, x1, u + (x0 - start) * du, v + (x0 - start) * dv, du, dv);
        }
    });
}

Rasterizer::Rasterizer(RenderTarget& target) : Rasterizer(target, BestKernelSet()) {}

Rasterizer::Rasterizer(RenderTarget& target, KernelSet kernels)
    : target_(&target), kernelSet_(IsKernelSetSupported(kernels) ? kernels : BestKernelSet()),
      kernels_(&BlendKernels::For(kernelSet_)), spanPixels_(kChunk), spanCoverage_(kChunk) {}

RectInt Rasterizer::ClipBox() const {
    RectInt box = clip_ ? RectInt::Intersect(target_->Bounds(), *clip_) : target_->Bounds();
    if (mask_) {
        box = RectInt::Intersect(box, {maskX_, maskY_, mask_->Width(), mask_->Height()});
    }
    return box;
}

void Rasterizer::SetClipMask(const Image* coverage, int originX, int originY) {
    if (coverage && coverage->Format() != PixelFormat::Alpha8) {
        throw ArgumentException("A clip mask needs coverage (Alpha8) pixels");
    }
    mask_ = coverage;
    maskX_ = originX;
    maskY_ = originY;
}

bool Rasterizer::NarrowToPlanes(int y, int& x0, int& x1) const {
    const double cy = y + 0.5;
    for (const ClipPlane& plane : planes_) {
        ClipPlane p = plane;
        if (p.soft) {
            // Anything less than half a pixel outside is partly covered.
            p.c += 0.5 * std::hypot(p.a, p.b);
            p.strict = true;
        }
        const double k = p.b * cy + p.c;
        auto keeps = [&](int x) {
            const double f = p.a * (x + 0.5) + k;
            return p.strict ? f > 0 : f >= 0;
        };
        if (p.a == 0) {
            if (!keeps(x0)) {
                return false;
            }
            continue;
        }
        // The boundary pixel from the solved crossing, then a step either way where rounding missed.
        const double cross = -k / p.a - 0.5;
        if (p.a > 0) {
            int lo = static_cast<int>(std::clamp(std::ceil(cross), static_cast<double>(x0), static_cast<double>(x1)));
            while (lo > x0 && keeps(lo - 1)) {
                --lo;
            }
            while (lo < x1 && !keeps(lo)) {
                ++lo;
            }
            x0 = lo;
        } else {
            int hi =
                static_cast<int>(std::clamp(std::floor(cross) + 1, static_cast<double>(x0), static_cast<double>(x1)));
            while (hi < x1 && keeps(hi)) {
                ++hi;
            }
            while (hi > x0 && !keeps(hi - 1)) {
                --hi;
            }
            x1 = hi;
        }
        if (x0 >= x1) {
            return false;
        }
    }
    return x0 < x1;
}

void Rasterizer::SetClipPlanes(std::vector<ClipPlane> planes) {
    planes_ = std::move(planes);
    soft_ = std::any_of(planes_.begin(), planes_.end(), [](const ClipPlane& p) { return p.soft; });
    planeCoverage_.resize(kChunk);
}

bool Rasterizer::PlaneCoverage(int y, int x, int n) const {
    if (!soft_) {
        return false;
    }
    uint8_t* out = planeCoverage_.data();
    std::fill_n(out, n, uint8_t{255});
    bool partial = false;
    const double cy = y + 0.5;
    for (const ClipPlane& p : planes_) {
        if (!p.soft) {
            continue;
        }
        const double len = std::hypot(p.a, p.b);
        if (!(len > 0)) {
            continue;
        }
        const double k = (p.b * cy + p.c) / len, step = p.a / len;
        for (int i = 0; i < n; ++i) {
            const double d = step * (x + i + 0.5) + k + 0.5;
            if (d < 1) {
                const int level = d <= 0 ? 0 : static_cast<int>(std::lround(d * 255));
                out[i] = static_cast<uint8_t>(Color32::MulDiv255(out[i], static_cast<uint8_t>(level)));
                partial = true;
            }
        }
    }
    return partial;
}

void Rasterizer::ApplyMask(int y, int x, int n, uint32_t* pixels) const {
    auto scale = [&](const uint8_t* m) {
        for (int i = 0; i < n; ++i) {
            const uint32_t c = m[i];
            if (c != 255) {
                const uint32_t p = pixels[i];
                pixels[i] = MulDiv255Lanes(p & kLanes, c) | (MulDiv255Lanes((p >> 8) & kLanes, c) << 8);
            }
        }
    };
    if (mask_) {
        scale(mask_->Row(y - maskY_) + (x - maskX_));
    }
    if (PlaneCoverage(y, x, n)) {
        scale(planeCoverage_.data());
    }
}

void Rasterizer::ApplyMask(int y, int x, int n, uint8_t* coverage) const {
    if (mask_) {
        const uint8_t* m = mask_->Row(y - maskY_) + (x - maskX_);
        for (int i = 0; i < n; ++i) {
            coverage[i] = Color32::MulDiv255(coverage[i], m[i]);
        }
    }
    if (PlaneCoverage(y, x, n)) {
        for (int i = 0; i < n; ++i) {
            coverage[i] = Color32::MulDiv255(coverage[i], planeCoverage_[i]);
        }
    }
}

void Rasterizer::CheckSource(const Image& source, const RectInt& sourceRect) const {
    if (!RectInt{0, 0, source.Width(), source.Height()}.Contains(sourceRect) || sourceRect.width < 0 ||
        sourceRect.height < 0) {
        throw ArgumentOutOfRangeException(
            "Source rectangle (" + std::to_string(sourceRect.x) + ", " + std::to_string(sourceRect.y) + ", " +
            std::to_string(sourceRect.width) + ", " + std::to_string(sourceRect.height) + ") is not inside the " +
            std::to_string(source.Width()) + " x " + std::to_string(source.Height()) + " image");
    }
}

bool Rasterizer::QuadCovers(const Affine2D& transform, int width, int height, const RectInt& area) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    int sx, sy;
    if (SnapsToPixels(transform, width, height, &sx, &sy)) {
        return RectInt{sx, sy, width, height}.Contains(area);
    }
    if (transform.m01 != 0 || transform.m10 != 0) {
        return false;
    }
    const double xa = transform.m02, xb = transform.m00 * static_cast<double>(width) + transform.m02;
    const double ya = transform.m12, yb = transform.m11 * static_cast<double>(height) + transform.m12;
    if (!std::isfinite(xb) || !std::isfinite(yb) || std::fabs(xb) > 1e9 || std::fabs(yb) > 1e9) {
        return false;
    }
    // Pixels whose centres lie inside, less one on each side for how the scan rounds an edge.
    const int x0 = static_cast<int>(std::floor(std::min(xa, xb) + 0.5)) + 1;
    const int x1 = static_cast<int>(std::floor(std::max(xa, xb) + 0.5)) - 1;
    const int y0 = static_cast<int>(std::floor(std::min(ya, yb) + 0.5)) + 1;
    const int y1 = static_cast<int>(std::floor(std::max(ya, yb) + 0.5)) - 1;
    return x1 > x0 && y1 > y0 && RectInt{x0, y0, x1 - x0, y1 - y0}.Contains(area);
}

void Rasterizer::Clear(Color color) {
    target_->Clear(color);
}

void Rasterizer::DrawTexture(const Texture& texture, const Affine2D& transform, const QuadPaint& paint) {
    DrawTexture(texture, {0, 0, texture.Width(), texture.Height()}, transform, paint);
}

void Rasterizer::DrawTexture(const Texture& texture, const RectInt& sourceRect, const Affine2D& transform,
                             const QuadPaint& paint) {
    const Image& pixels = texture.PremultipliedPixels();
    if (pixels.Empty()) {
        return; // sized but never filled: transparent
    }
    DrawImage(pixels, sourceRect, transform, paint);
}

void Rasterizer::DrawImage(const Image& source, const RectInt& sourceRect, const Affine2D& transform,
                           const QuadPaint& paint) {
    if (source.Format() != PixelFormat::Rgba32) {
        throw ArgumentException("DrawImage needs RGBA pixels");
    }
    CheckSource(source, sourceRect);
    const BlendKernels::Multiplier mult = MakeMultiplier(paint.tint, paint.alpha);
    const RectInt clip = ClipBox();
    if (sourceRect.IsEmpty() || mult.a == 0 || clip.IsEmpty()) {
        return;
    }
    const BlendKernels::Multiplier* m = mult.IsIdentity() ? nullptr : &mult;
    const BlendKernels::Source src{reinterpret_cast<const uint32_t*>(source.Data()) +
                                       static_cast<ptrdiff_t>(sourceRect.y) * source.Width() + sourceRect.x,
                                   source.Width(), sourceRect.width, sourceRect.height};

    int sx, sy;
    if (SnapsToPixels(transform, sourceRect.width, sourceRect.height, &sx, &sy)) {
        const RectInt dst = RectInt::Intersect({sx, sy, sourceRect.width, sourceRect.height}, clip);
        const bool plain = planes_.empty() && !Covering();
        for (int y = dst.y; y < dst.yMax(); ++y) {
            int x0 = dst.x, x1 = dst.xMax();
            if (!plain && !NarrowToPlanes(y, x0, x1)) {
                continue;
            }
            const uint32_t* s = src.origin + static_cast<ptrdiff_t>(y - sy) * src.stride + (x0 - sx);
            uint32_t* d = TargetRow(*target_, y) + x0;
            if (plain && y + 1 < dst.yMax()) {
                // Rows of a sprite are a frame stride apart, too short for the hardware to see a stream: ask for
                // the next row of both while this one blends.
                PrefetchRow(d + target_->Width(), dst.width);
                PrefetchRow(s + src.stride, dst.width);
            }
            if (!Covering()) {
                kernels_->blendSpan(d, s, x1 - x0, m);
                continue;
            }
            for (int x = x0; x < x1; x += kChunk) {
                const int n = std::min(kChunk, x1 - x);
                std::copy_n(s + (x - x0), n, spanPixels_.data());
                if (m) {
                    MultiplySpan(spanPixels_.data(), n, *m);
                }
                ApplyMask(y, x, n, spanPixels_.data());
                kernels_->blendSpan(d + (x - x0), spanPixels_.data(), n, nullptr);
            }
        }
        return;
    }

    uint32_t* buffer = spanPixels_.data();
    const bool bilinear = paint.filter == TextureFilter::Bilinear;
    const bool reuseRows = bilinear && std::fabs(transform.m11) >= kRowReuseScale;
    for (Filtered& f : filtered_) {
        f.row = -1;
    }
    Scan(transform, sourceRect.width, sourceRect.height, clip,
         [&](int y, int x0, int x1, int64_t u, int64_t v, int64_t du, int64_t dv) {
             uint32_t* row = TargetRow(*target_, y);
             uint32_t flat;
             if (dv == 0 && !Covering() && UniformAlongRow(src, u, u + du * (x1 - x0 - 1), v, bilinear, &flat)) {
                 // A stretched run of equal texels (the middle of a sliced panel): one sample fills the span.
                 if (m) {
                     MultiplySpan(&flat, 1, *m);
                 }
                 kernels_->blendSolid(row + x0, x1 - x0, flat);
                 return;
             }
             if (bilinear && dv == 0 && du == kOne && OnTexelCentres(src, u, x1 - x0)) {
                 // Unit steps on texel centres (the sides of a sliced panel, stretched up): only the vertical
                 // pass of the filter is left, one row pair for the whole span.
                 const Tap tv = MakeTap(v, src.height);
                 const uint32_t* r0 = src.origin + static_cast<ptrdiff_t>(tv.i0) * src.stride + (u >> 32);
                 const uint32_t* r1 = src.origin + static_cast<ptrdiff_t>(tv.i1) * src.stride + (u >> 32);
                 for (int x = x0; x < x1; x += kChunk) {
                     const int n = std::min(kChunk, x1 - x);
                     LerpRows(r0 + (x - x0), r1 + (x - x0), tv.f, n, buffer);
                     if (Covering()) {
                         if (m) {
                             MultiplySpan(buffer, n, *m);
                         }
                         ApplyMask(y, x, n, buffer);
                         kernels_->blendSpan(row + x, buffer, n, nullptr);
                     } else {
                         kernels_->blendSpan(row + x, buffer, n, m);
                     }
                 }
                 return;
             }
             // Filtering is horizontal then vertical, so a row pair filtered along x and then blended by the
             // vertical weight gives the very samples of the two-pass filter.
             const uint32_t* top = nullptr;
             const uint32_t* bottom = nullptr;
             uint32_t fv = 0;
             if (reuseRows && dv == 0) {
                 const Tap tv = MakeTap(v, src.height);
                 // At a zero weight the lower row is not read.
                 FilteredRows(src, tv.i0, tv.f == 0 ? tv.i0 : tv.i1, u, du, x1 - x0, &top, &bottom);
                 fv = tv.f;
             }
             for (int x = x0; x < x1; x += kChunk) {
                 const int n = std::min(kChunk, x1 - x);
                 if (top) {
                     LerpRows(top + (x - x0), bottom + (x - x0), fv, n, buffer);
                 } else if (bilinear) {
                     kernels_->bilinearSpan(src, u, v, du, dv, n, buffer);
                     u += du * n, v += dv * n;
                 } else {
                     for (int i = 0; i < n; ++i, u += du, v += dv) {
                         buffer[i] = Nearest(src, u, v);
                     }
                 }
                 if (Covering()) {
                     if (m) {
                         MultiplySpan(buffer, n, *m);
                     }
                     ApplyMask(y, x, n, buffer);
                     kernels_->blendSpan(row + x, buffer, n, nullptr);
                 } else {
                     kernels_->blendSpan(row + x, buffer, n, m);
                 }
             }
         });
}

void Rasterizer::FilteredRows(const BlendKernels::Source& src, int row0, int row1, int64_t u, int64_t du, int n,
                              const uint32_t** top, const uint32_t** bottom) {
    auto find = [&](int row) {
        for (int i = 0; i < 2; ++i) {
            const Filtered& f = filtered_[i];
            if (f.row == row && f.u == u && f.n == n) {
                return i;
            }
        }
        return -1;
    };
    auto fill = [&](int slot, int row) {
        Filtered& f = filtered_[slot];
        if (f.pixels.size() < static_cast<size_t>(n)) {
            f.pixels.resize(static_cast<size_t>(n));
        }
        // One source row alone, sampled on its centre: the vertical pass keeps it as it is.
        const BlendKernels::Source line{src.origin + static_cast<ptrdiff_t>(row) * src.stride, src.stride, src.width,
                                        1};
        kernels_->bilinearSpan(line, u, kHalf, du, 0, n, f.pixels.data());
        f.row = row, f.u = u, f.n = n;
    };
    int s0 = find(row0), s1 = row1 == row0 ? s0 : find(row1);
    if (s0 < 0) {
        s0 = s1 == 0 ? 1 : 0;
        fill(s0, row0);
    }
    if (row1 == row0) {
        s1 = s0;
    } else if (s1 < 0) {
        s1 = 1 - s0;
        fill(s1, row1);
    }
    *top = filtered_[s0].pixels.data();
    *bottom = filtered_[s1].pixels.data();
}

void Rasterizer::DrawMask(const Image& coverage, const RectInt& sourceRect, const Affine2D& transform, Color color,
                          TextureFilter filter) {
    if (coverage.Format() != PixelFormat::Alpha8) {
        throw ArgumentException("DrawMask needs coverage (Alpha8) pixels");
    }
    CheckSource(coverage, sourceRect);
    const uint32_t colour = Pack(Color32::FromColor(color).Premultiplied());
    const RectInt clip = ClipBox();
    if (sourceRect.IsEmpty() || (colour >> 24) == 0 || clip.IsEmpty()) {
        return;
    }
    const MaskSource src{coverage.Data() + static_cast<ptrdiff_t>(sourceRect.y) * coverage.Stride() + sourceRect.x,
                         coverage.Stride(), sourceRect.width, sourceRect.height};

    int sx, sy;
    if (SnapsToPixels(transform, sourceRect.width, sourceRect.height, &sx, &sy)) {
        const RectInt dst = RectInt::Intersect({sx, sy, sourceRect.width, sourceRect.height}, clip);
        for (int y = dst.y; y < dst.yMax(); ++y) {
            int x0 = dst.x, x1 = dst.xMax();
            if (!planes_.empty() && !NarrowToPlanes(y, x0, x1)) {
                continue;
            }
            const uint8_t* s = src.origin + static_cast<ptrdiff_t>(y - sy) * src.stride + (x0 - sx);
            if (!Covering()) {
                kernels_->blendMask(TargetRow(*target_, y) + x0, s, x1 - x0, colour);
                continue;
            }
            for (int x = x0; x < x1; x += kChunk) {
                const int n = std::min(kChunk, x1 - x);
                std::copy_n(s + (x - x0), n, spanCoverage_.data());
                ApplyMask(y, x, n, spanCoverage_.data());
                kernels_->blendMask(TargetRow(*target_, y) + x, spanCoverage_.data(), n, colour);
            }
        }
        return;
    }

    uint8_t* buffer = spanCoverage_.data();
    const bool bilinear = filter == TextureFilter::Bilinear;
    Scan(transform, sourceRect.width, sourceRect.height, clip,
         [&](int y, int x0, int x1, int64_t u, int64_t v, int64_t du, int64_t dv) {
             uint32_t* row = TargetRow(*target_, y);
             for (int x = x0; x < x1; x += kChunk) {
                 const int n = std::min(kChunk, x1 - x);
                 for (int i = 0; i < n; ++i, u += du, v += dv) {
                     buffer[i] = bilinear ? src.Bilinear(u, v) : src.Nearest(u, v);
                 }
                 if (Covering()) {
                     ApplyMask(y, x, n, buffer);
                 }
                 kernels_->blendMask(row + x, buffer, n, colour);
             }
         });
}

void Rasterizer::FillRect(const Rect& rect, Color color) {
    Rect r = rect;
    if (r.width < 0) {
        r.x += r.width, r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height, r.height = -r.height;
    }
    FillQuad(Affine2D::Translation(r.x, r.y), {r.width, r.height}, color);
}

void Rasterizer::FillQuad(const Affine2D& transform, Vector2 size, Color color) {
    const uint32_t colour = Pack(Color32::FromColor(color).Premultiplied());
    if ((colour >> 24) == 0) {
        return;
    }
    Scan(transform, size.x, size.y, ClipBox(), [&](int y, int x0, int x1, int64_t, int64_t, int64_t, int64_t) {
        if (!Covering()) {
            kernels_->blendSolid(TargetRow(*target_, y) + x0, x1 - x0, colour);
            return;
        }
        for (int x = x0; x < x1; x += kChunk) {
            const int n = std::min(kChunk, x1 - x);
            std::fill_n(spanPixels_.data(), n, colour);
            ApplyMask(y, x, n, spanPixels_.data());
            kernels_->blendSpan(TargetRow(*target_, y) + x, spanPixels_.data(), n, nullptr);
        }
    });
}

} // namespace engine
