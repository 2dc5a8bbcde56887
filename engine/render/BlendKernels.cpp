#include "engine/render/BlendKernels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define RENDER_X86 1
#include <immintrin.h>
#else
#define RENDER_X86 0
#endif

namespace engine {

namespace {

// Two channels at once: the even bytes of a word (r and b, or g and a after a shift) in 16-bit lanes.
constexpr uint32_t kLanes = 0x00FF00FFu;

// x * f / 255 rounded, for both lanes of `x` (each lane at most 255, f at most 255).
inline uint32_t MulDiv255Lanes(uint32_t x, uint32_t f) {
    uint32_t t = x * f + 0x00800080u;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

inline uint32_t OverScalar(uint32_t s, uint32_t d) {
    uint32_t sa = s >> 24;
    if (sa == 255) {
        return s;
    }
    if (s == 0) {
        return d;
    }
    uint32_t inv = 255 - sa;
    uint32_t rb = (s & kLanes) + MulDiv255Lanes(d & kLanes, inv);
    uint32_t ga = ((s >> 8) & kLanes) + MulDiv255Lanes((d >> 8) & kLanes, inv);
    // A valid premultiplied source (each channel at most its alpha) never exceeds 255; anything else saturates,
    // as the vector loops do.
    rb = (rb | (((rb >> 8) & 0x00010001u) * 0xFF)) & kLanes;
    ga = (ga | (((ga >> 8) & 0x00010001u) * 0xFF)) & kLanes;
    return rb | (ga << 8);
}

inline uint32_t MultiplyScalar(uint32_t s, const BlendKernels::Multiplier& m) {
    uint32_t r = ((s & 0xFF) * m.r + 128) >> 8;
    uint32_t g = (((s >> 8) & 0xFF) * m.g + 128) >> 8;
    uint32_t b = (((s >> 16) & 0xFF) * m.b + 128) >> 8;
    uint32_t a = ((s >> 24) * m.a + 128) >> 8;
    return r | (g << 8) | (b << 16) | (a << 24);
}

// Colour times coverage / 255, rounded, on all four channels.
inline uint32_t ScaleByCoverage(uint32_t colour, uint32_t coverage) {
    return MulDiv255Lanes(colour & kLanes, coverage) | (MulDiv255Lanes((colour >> 8) & kLanes, coverage) << 8);
}

// (1 - f) p + f q on packed RGBA words, f in 0..256; exact at f = 0 and for equal inputs.
inline uint32_t Lerp2(uint32_t p, uint32_t q, uint32_t f) {
    const uint32_t g = 256 - f;
    uint32_t rb = (((p & kLanes) * g + (q & kLanes) * f) >> 8) & kLanes;
    uint32_t ga = ((((p >> 8) & kLanes) * g + ((q >> 8) & kLanes) * f) >> 8) & kLanes;
    return rb | (ga << 8);
}

constexpr int64_t kHalfTexel = BlendKernels::kFixedOne / 2;
// Adding half a weight step rounds the position to the nearest 1/256 texel, so a sample a hair off a texel
// centre still reads that texel alone.
constexpr int64_t kWeightRound = int64_t(1) << 23;

// Texel pair and weight along one axis, clamped to [0, size).
struct Tap {
    int i0, i1;
    uint32_t f;
};
inline Tap MakeTap(int64_t u, int size) {
    const int32_t s = static_cast<int32_t>((u - kHalfTexel + kWeightRound) >> 24);
    const int i = s >> 8;
    return {std::max(i, 0), std::min(i + 1, size - 1), static_cast<uint32_t>(s & 255)};
}

struct Quad {
    uint32_t p00, p01, p10, p11;
    uint32_t fu, fv;
};
inline Quad Gather(const BlendKernels::Source& src, int64_t u, int64_t v) {
    const Tap tu = MakeTap(u, src.width), tv = MakeTap(v, src.height);
    const uint32_t* r0 = src.origin + static_cast<ptrdiff_t>(tv.i0) * src.stride;
    const uint32_t* r1 = src.origin + static_cast<ptrdiff_t>(tv.i1) * src.stride;
    return {r0[tu.i0], r0[tu.i1], r1[tu.i0], r1[tu.i1], tu.f, tv.f};
}

void BilinearSpanScalar(const BlendKernels::Source& src, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                        uint32_t* out) {
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        const Quad q = Gather(src, u, v);
        out[i] = Lerp2(Lerp2(q.p00, q.p01, q.fu), Lerp2(q.p10, q.p11, q.fu), q.fv);
    }
}

void BlendSpanScalar(uint32_t* dst, const uint32_t* src, int n, const BlendKernels::Multiplier* m) {
    if (m) {
        for (int i = 0; i < n; ++i) {
            dst[i] = OverScalar(MultiplyScalar(src[i], *m), dst[i]);
        }
    } else {
        for (int i = 0; i < n; ++i) {
            dst[i] = OverScalar(src[i], dst[i]);
        }
    }
}

void BlendSolidScalar(uint32_t* dst, int n, uint32_t colour) {
    if ((colour >> 24) == 255) {
        for (int i = 0; i < n; ++i) {
            dst[i] = colour;
        }
    } else if (colour != 0) {
        for (int i = 0; i < n; ++i) {
            dst[i] = OverScalar(colour, dst[i]);
        }
    }
}

void BlendMaskScalar(uint32_t* dst, const uint8_t* coverage, int n, uint32_t colour) {
    for (int i = 0; i < n; ++i) {
        uint32_t c = coverage[i];
        if (c == 255) {
            dst[i] = OverScalar(colour, dst[i]);
        } else if (c != 0) {
            dst[i] = OverScalar(ScaleByCoverage(colour, c), dst[i]);
        }
    }
}

#if RENDER_X86

// ---- SSE2: four pixels a step ----

// x / 255 rounded for x up to 255 * 255: (x + 128) * 257 >> 16 equals the classic (t + (t >> 8)) >> 8.
inline __m128i Div255Epi16(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

inline __m128i AlphaLanes(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// s (premultiplied) over d, four pixels.
inline __m128i OverSse2(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    __m128i ilo = _mm_sub_epi16(c255, AlphaLanes(slo)), ihi = _mm_sub_epi16(c255, AlphaLanes(shi));
    __m128i dlo = Div255Epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ilo));
    __m128i dhi = Div255Epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ihi));
    return _mm_adds_epu8(s, _mm_packus_epi16(dlo, dhi));
}

inline __m128i MultiplySse2(__m128i s, __m128i m) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
    __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), m), c128), 8);
    __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), m), c128), 8);
    return _mm_packus_epi16(lo, hi);
}

void BlendSpanSse2(uint32_t* dst, const uint32_t* src, int n, const BlendKernels::Multiplier* m) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i mult = m ? _mm_setr_epi16(m->r, m->g, m->b, m->a, m->r, m->g, m->b, m->a) : _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (m) {
            s = MultiplySse2(s, mult);
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF) {
            continue;
        }
        __m128i out;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), alphaMask)) == 0xFFFF) {
            out = s;
        } else {
            out = OverSse2(s, _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    BlendSpanScalar(dst + i, src + i, n - i, m);
}

// Both passes of the bilinear filter on 16-bit lanes (two pixels a register), as Lerp2 does it.
inline __m128i Lerp16(__m128i p, __m128i q, __m128i f) {
    const __m128i g = _mm_sub_epi16(_mm_set1_epi16(256), f);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, g), _mm_mullo_epi16(q, f)), 8);
}

// Four filtered pixels from their four texel vectors (p00, p01, p10, p11 of each pixel) and their weights, each
// weight spread over the four lanes of its pixel.
inline __m128i Bilinear4(const uint32_t* p00, const uint32_t* p01, const uint32_t* p10, const uint32_t* p11,
                         __m128i wuLo, __m128i wuHi, __m128i wvLo, __m128i wvHi) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i*>(p00));
    const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(p01));
    const __m128i c = _mm_load_si128(reinterpret_cast<const __m128i*>(p10));
    const __m128i d = _mm_load_si128(reinterpret_cast<const __m128i*>(p11));
    const __m128i topLo = Lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wuLo);
    const __m128i topHi = Lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wuHi);
    const __m128i botLo = Lerp16(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(d, zero), wuLo);
    const __m128i botHi = Lerp16(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(d, zero), wuHi);
    return _mm_packus_epi16(Lerp16(topLo, botLo, wvLo), Lerp16(topHi, botHi, wvHi));
}

void BilinearSpanSse2(const BlendKernels::Source& src, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                      uint32_t* out) {
    int i = 0;
    if (dv == 0) {
        // Along a row of the source: one row pair and one vertical weight for the whole span.
        const Tap tv = MakeTap(v, src.height);
        const uint32_t* r0 = src.origin + static_cast<ptrdiff_t>(tv.i0) * src.stride;
        const uint32_t* r1 = src.origin + static_cast<ptrdiff_t>(tv.i1) * src.stride;
        const __m128i wv = _mm_set1_epi16(static_cast<int16_t>(tv.f));
        for (; i + 4 <= n; i += 4) {
            alignas(16) uint32_t p00[4], p01[4], p10[4], p11[4];
            alignas(16) uint16_t fu[8];
            for (int k = 0; k < 4; ++k, u += du) {
                const Tap tu = MakeTap(u, src.width);
                p00[k] = r0[tu.i0], p01[k] = r0[tu.i1], p10[k] = r1[tu.i0], p11[k] = r1[tu.i1];
                fu[2 * k] = fu[2 * k + 1] = static_cast<uint16_t>(tu.f);
            }
            const __m128i wu = _mm_load_si128(reinterpret_cast<const __m128i*>(fu));
            const __m128i wuLo = _mm_unpacklo_epi32(wu, wu), wuHi = _mm_unpackhi_epi32(wu, wu);
            const __m128i res = Bilinear4(p00, p01, p10, p11, wuLo, wuHi, wv, wv);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), res);
        }
        BilinearSpanScalar(src, u, v, du, dv, n - i, out + i);
        return;
    }
    for (; i + 4 <= n; i += 4) {
        alignas(16) uint32_t p00[4], p01[4], p10[4], p11[4];
        alignas(16) uint16_t fu[8], fv[8];
        for (int k = 0; k < 4; ++k, u += du, v += dv) {
            const Quad q = Gather(src, u, v);
            p00[k] = q.p00, p01[k] = q.p01, p10[k] = q.p10, p11[k] = q.p11;
            fu[2 * k] = fu[2 * k + 1] = static_cast<uint16_t>(q.fu);
            fv[2 * k] = fv[2 * k + 1] = static_cast<uint16_t>(q.fv);
        }
        // fu holds each pixel's weight twice; spreading it over the four lanes of its pixel.
        const __m128i wu = _mm_load_si128(reinterpret_cast<const __m128i*>(fu));
        const __m128i wv = _mm_load_si128(reinterpret_cast<const __m128i*>(fv));
        const __m128i wuLo = _mm_unpacklo_epi32(wu, wu), wuHi = _mm_unpackhi_epi32(wu, wu);
        const __m128i wvLo = _mm_unpacklo_epi32(wv, wv), wvHi = _mm_unpackhi_epi32(wv, wv);
        const __m128i res = Bilinear4(p00, p01, p10, p11, wuLo, wuHi, wvLo, wvHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), res);
    }
    BilinearSpanScalar(src, u, v, du, dv, n - i, out + i);
}

void BlendSolidSse2(uint32_t* dst, int n, uint32_t colour) {
    const __m128i s = _mm_set1_epi32(static_cast<int>(colour));
    if ((colour >> 24) == 255) {
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
        }
        BlendSolidScalar(dst + i, n - i, colour);
        return;
    }
    if (colour == 0) {
        return;
    }
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), OverSse2(s, d));
    }
    BlendSolidScalar(dst + i, n - i, colour);
}

// Colour times coverage over the target, four pixels a step; the rounding of ScaleByCoverage and OverScalar.
void BlendMaskSse2(uint32_t* dst, const uint8_t* coverage, int n, uint32_t colour) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i solid = _mm_set1_epi32(static_cast<int>(colour));
    const bool opaque = (colour >> 24) == 255;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        if (four == 0) {
            continue;
        }
        if (four == 0xFFFFFFFFu && opaque) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), solid);
            continue;
        }
        // c0 c0 c0 c0 c1 c1 c1 c1 ... as bytes, then as 16-bit lanes two pixels a register.
        __m128i c = _mm_cvtsi32_si128(static_cast<int>(four));
        c = _mm_unpacklo_epi8(c, c);
        c = _mm_unpacklo_epi16(c, c);
        const __m128i lo = Div255Epi16(_mm_mullo_epi16(colour16, _mm_unpacklo_epi8(c, zero)));
        const __m128i hi = Div255Epi16(_mm_mullo_epi16(colour16, _mm_unpackhi_epi8(c, zero)));
        const __m128i s = _mm_packus_epi16(lo, hi);
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, OverSse2(s, _mm_loadu_si128(d)));
    }
    BlendMaskScalar(dst + i, coverage + i, n - i, colour);
}

// ---- AVX2: eight pixels a step ----

__attribute__((target("avx2"))) inline __m256i Div255Epi16Avx2(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

__attribute__((target("avx2"))) inline __m256i OverAvx2(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    // 255 - alpha is the inverted alpha byte; one byte shuffle per half spreads it over its pixel's 16-bit
    // lanes, in the same order as the unpacks below.
    const __m256i inverted = _mm256_xor_si256(s, _mm256_set1_epi32(-1));
    const __m256i spreadLo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3,
                                              -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i spreadHi = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1,
                                              11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    const __m256i ilo = _mm256_shuffle_epi8(inverted, spreadLo), ihi = _mm256_shuffle_epi8(inverted, spreadHi);
    __m256i dlo = Div255Epi16Avx2(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ilo));
    __m256i dhi = Div255Epi16Avx2(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ihi));
    return _mm256_adds_epu8(s, _mm256_packus_epi16(dlo, dhi));
}

__attribute__((target("avx2"))) inline __m256i MultiplyAvx2(__m256i s, __m256i m) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c128 = _mm256_set1_epi16(128);
    __m256i lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), m), c128), 8);
    __m256i hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), m), c128), 8);
    return _mm256_packus_epi16(lo, hi);
}

__attribute__((target("avx2"))) void BlendSpanAvx2(uint32_t* dst, const uint32_t* src, int n,
                                                   const BlendKernels::Multiplier* m) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i mult = m ? _mm256_setr_epi16(m->r, m->g, m->b, m->a, m->r, m->g, m->b, m->a, m->r, m->g, m->b, m->a,
                                               m->r, m->g, m->b, m->a)
                           : _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (m) {
            s = MultiplyAvx2(s, mult);
        }
        if (_mm256_testz_si256(s, s)) {
            continue;
        }
        __m256i out;
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphaMask), alphaMask)) == -1) {
            out = s;
        } else {
            out = OverAvx2(s, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i)));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    // The tails run legacy SSE code: clean upper halves first, or every SSE instruction pays for a transition.
    _mm256_zeroupper();
    BlendSpanSse2(dst + i, src + i, n - i, m);
}

// The texel pairs at a, b, c and d of a row, each pixel's two texels side by side channel by channel.
__attribute__((target("avx2"))) inline __m256i TexelPairs(const uint32_t* row, ptrdiff_t a, ptrdiff_t b, ptrdiff_t c,
                                                          ptrdiff_t d, __m256i sideBySide) {
    const __m128i ab = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + a)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + b)));
    const __m128i cd = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + c)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + d)));
    return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(ab), cd, 1), sideBySide);
}

// (256 - f) p + f q >> 8 of each pair: a b | c d, 16-bit channels.
__attribute__((target("avx2"))) inline __m256i WeighPairs(__m256i sides, __m256i wLo, __m256i wHi) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi8(sides, zero), wLo), 8);
    const __m256i hi = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi8(sides, zero), wHi), 8);
    return _mm256_packs_epi32(lo, hi);
}

// Bilinear samples along a source row, four a step. A sample whose tap pair lies inside the row reads both texels
// with one 8-byte load; a byte shuffle puts each channel of the two side by side, so one multiply-add of 16-bit
// lanes weighs and sums them, exactly as Lerp2 does. Samples clamped at an edge, and sheared spans, go the SSE2 way.
__attribute__((target("avx2"))) void BilinearSpanAvx2(const BlendKernels::Source& src, int64_t u, int64_t v, int64_t du,
                                                      int64_t dv, int n, uint32_t* out) {
    if (dv != 0 || du <= 0 || src.width < 2 || n < 4) {
        BilinearSpanSse2(src, u, v, du, dv, n, out);
        return;
    }
    // The left tap's position, 32.32 texels, rounded to the weight step as MakeTap rounds it.
    const int64_t x0 = u - kHalfTexel + kWeightRound;
    const int64_t limit = int64_t(src.width - 1) << 32; // the left tap at most width - 2
    const int64_t first = std::min<int64_t>(x0 >= 0 ? 0 : (-x0 + du - 1) / du, n);
    const int64_t end = std::clamp<int64_t>(x0 >= limit ? 0 : (limit - 1 - x0) / du + 1, first, n);
    BilinearSpanScalar(src, u, v, du, dv, static_cast<int>(first), out);

    const Tap tv = MakeTap(v, src.height);
    const uint32_t* r0 = src.origin + static_cast<ptrdiff_t>(tv.i0) * src.stride;
    const uint32_t* r1 = src.origin + static_cast<ptrdiff_t>(tv.i1) * src.stride;
    const __m256i wv = _mm256_set1_epi16(static_cast<int16_t>(tv.f));
    const __m256i g = _mm256_sub_epi16(_mm256_set1_epi16(256), wv);
    // Two texel pairs a lane, p q p q ...: to p.r q.r p.g q.g ... per pixel.
    const __m256i sideBySide = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6,
                                                3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i byte = _mm256_set1_epi64x(255), whole = _mm256_set1_epi64x(256);
    int k = static_cast<int>(first);
    int64_t x = x0 + k * du;
    __m256i xs = _mm256_setr_epi64x(x, x + du, x + 2 * du, x + 3 * du);
    const __m256i step = _mm256_set1_epi64x(4 * du);
    for (; k + 4 <= end; k += 4, x += 4 * du, xs = _mm256_add_epi64(xs, step)) {
        const ptrdiff_t ia = x >> 32, ib = (x + du) >> 32, ic = (x + 2 * du) >> 32, id = (x + 3 * du) >> 32;
        // Each sample's weights (256 - f, f) as one 32-bit word, spread over the four channels of its pixel:
        // a and c in the low halves of the lanes, b and d in the high ones.
        const __m256i f = _mm256_and_si256(_mm256_srli_epi64(xs, 24), byte);
        const __m256i w = _mm256_or_si256(_mm256_slli_epi64(f, 16), _mm256_sub_epi64(whole, f));
        const __m256i wLo = _mm256_shuffle_epi32(w, 0x00), wHi = _mm256_shuffle_epi32(w, 0xAA);
        const __m256i top = WeighPairs(TexelPairs(r0, ia, ib, ic, id, sideBySide), wLo, wHi);
        const __m256i bottom = WeighPairs(TexelPairs(r1, ia, ib, ic, id, sideBySide), wLo, wHi);
        const __m256i mixed =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(top, g), _mm256_mullo_epi16(bottom, wv)), 8);
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(mixed, mixed), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm256_castsi256_si128(packed));
    }
    // The tails run legacy SSE code: clean upper halves first, or every SSE instruction pays for a transition.
    _mm256_zeroupper();
    BilinearSpanScalar(src, u + k * du, v, du, dv, n - k, out + k);
}

__attribute__((target("avx2"))) void BlendSolidAvx2(uint32_t* dst, int n, uint32_t colour) {
    if (colour == 0) {
        return;
    }
    const __m256i s = _mm256_set1_epi32(static_cast<int>(colour));
    int i = 0;
    if ((colour >> 24) == 255) {
        for (; i + 8 <= n; i += 8) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
        }
        _mm256_zeroupper();
        BlendSolidScalar(dst + i, n - i, colour);
        return;
    }
    for (; i + 8 <= n; i += 8) {
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), OverAvx2(s, d));
    }
    // The tails run legacy SSE code: clean upper halves first, or every SSE instruction pays for a transition.
    _mm256_zeroupper();
    BlendSolidSse2(dst + i, n - i, colour);
}

__attribute__((target("avx2"))) void BlendMaskAvx2(uint32_t* dst, const uint8_t* coverage, int n, uint32_t colour) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i solid = _mm256_set1_epi32(static_cast<int>(colour));
    const __m256i colour16 = _mm256_unpacklo_epi8(solid, zero);
    // Each pixel's coverage byte spread over its four bytes.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0, 4, 4, 4, 4,
                                            8, 8, 8, 8, 12, 12, 12, 12);
    const bool opaque = (colour >> 24) == 255;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, coverage + i, 8);
        if (eight == 0) {
            continue;
        }
        __m256i* d = reinterpret_cast<__m256i*>(dst + i);
        if (eight == ~uint64_t(0) && opaque) {
            _mm256_storeu_si256(d, solid);
            continue;
        }
        const __m256i c =
            _mm256_shuffle_epi8(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight))), spread);
        const __m256i lo = Div255Epi16Avx2(_mm256_mullo_epi16(colour16, _mm256_unpacklo_epi8(c, zero)));
        const __m256i hi = Div255Epi16Avx2(_mm256_mullo_epi16(colour16, _mm256_unpackhi_epi8(c, zero)));
        _mm256_storeu_si256(d, OverAvx2(_mm256_packus_epi16(lo, hi), _mm256_loadu_si256(d)));
    }
    // The tails run legacy SSE code: clean upper halves first, or every SSE instruction pays for a transition.
    _mm256_zeroupper();
    BlendMaskSse2(dst + i, coverage + i, n - i, colour);
}

#endif

constexpr BlendKernels kScalar{BlendSpanScalar, BlendSolidScalar, BlendMaskScalar, BilinearSpanScalar};
#if RENDER_X86
constexpr BlendKernels kSse2{BlendSpanSse2, BlendSolidSse2, BlendMaskSse2, BilinearSpanSse2};
constexpr BlendKernels kAvx2{BlendSpanAvx2, BlendSolidAvx2, BlendMaskAvx2, BilinearSpanAvx2};
#endif

} // namespace

bool IsKernelSetSupported(KernelSet set) {
    switch (set) {
    case KernelSet::Scalar:
        return true;
#if RENDER_X86
    case KernelSet::Sse2:
        return __builtin_cpu_supports("sse2");
    case KernelSet::Avx2:
        return __builtin_cpu_supports("avx2");
#endif
    default:
        return false;
    }
}

KernelSet BestKernelSet() {
    static const KernelSet best = IsKernelSetSupported(KernelSet::Avx2)   ? KernelSet::Avx2
                                  : IsKernelSetSupported(KernelSet::Sse2) ? KernelSet::Sse2
                                                                          : KernelSet::Scalar;
    return best;
}

const BlendKernels& BlendKernels::For(KernelSet set) {
    if (!IsKernelSetSupported(set)) {
        set = BestKernelSet();
    }
    switch (set) {
#if RENDER_X86
    case KernelSet::Avx2:
        return kAvx2;
    case KernelSet::Sse2:
        return kSse2;
#endif
    default:
        return kScalar;
    }
}

} // namespace engine
