/*
 * Encodes an image as a PNG in memory and can write the result to a file. Encode tries five
 * filters on each row, keeps the cheapest, compresses all filtered rows as one zlib stream and
 * wraps it in chunks. The buffers and the compressor sit in Work and are reused by the next call,
 * so one writer must not encode on two threads at once. The Paeth filter has scalar, SSE2 and AVX2
 * forms that must give identical bytes and costs.
 */
#include "engine/render/PngWriter.h"

#include <cstring>

#include <libdeflate.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/base/Exception.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

enum class RowFilter : uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// Each filter writes its row and returns the row's cost, the sum of the filtered bytes read as signed values
// (the usual "minimum sum of absolute differences" choice). Plain byte loops the compiler vectorises; the clones
// take AVX2 at run time where the processor has it, so the binary stays portable.
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define PNG_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define PNG_KERNEL
#endif

// Widened to int first, so that 0x80 (-128) gives 128. 0xFF counts as 1, a small step down. At 128
// a byte at most, a 32-bit sum holds for rows below 33554432 bytes.
inline uint32_t Magnitude(uint8_t filtered) {
    int v = static_cast<int8_t>(filtered);
    return static_cast<uint32_t>(v < 0 ? -v : v);
}

// Only measures: the unfiltered row needs no output buffer, as Encode copies it straight from the
// image.
PNG_KERNEL uint32_t CostNone(const uint8_t* cur, int n) {
    uint32_t sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += Magnitude(cur[i]);
    }
    return sum;
}

PNG_KERNEL uint32_t FilterSub(const uint8_t* cur, int n, int bpp, uint8_t* out) {
    uint32_t sum = 0;
    // The first pixel has no left neighbour, which counts as zero, so its bytes stay as they are.
    for (int i = 0; i < bpp; ++i) {
        out[i] = cur[i];
        sum += Magnitude(out[i]);
    }
    for (int i = bpp; i < n; ++i) {
        // Differences wrap modulo 256 and the decoder's addition wraps back: 10 - 250 is stored as
        // 16.
        out[i] = static_cast<uint8_t>(cur[i] - cur[i - bpp]);
        sum += Magnitude(out[i]);
    }
    return sum;
}

PNG_KERNEL uint32_t FilterUp(const uint8_t* cur, const uint8_t* prev, int n, uint8_t* out) {
    uint32_t sum = 0;
    for (int i = 0; i < n; ++i) {
        out[i] = static_cast<uint8_t>(cur[i] - prev[i]);
        sum += Magnitude(out[i]);
    }
    return sum;
}

// The sum of both neighbours is taken as int, so it keeps its ninth bit before halving. Left 100
// and above 103 predict 101, so a byte of 105 is stored as 4.
PNG_KERNEL uint32_t FilterAverage(const uint8_t* cur, const uint8_t* prev, int n, int bpp, uint8_t* out) {
    uint32_t sum = 0;
    for (int i = 0; i < bpp; ++i) {
        out[i] = static_cast<uint8_t>(cur[i] - (prev[i] >> 1));
        sum += Magnitude(out[i]);
    }
    for (int i = bpp; i < n; ++i) {
        out[i] = static_cast<uint8_t>(cur[i] - ((cur[i - bpp] + prev[i]) >> 1));
        sum += Magnitude(out[i]);
    }
    return sum;
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. Ties go to a,
// then b; a decoder repeats this choice, so the order must not change. For a = 100, b = 110, c =
// 104 the distances are 6, 4 and 2, so c is taken.
inline uint8_t PaethByte(int a, int b, int c) {
    const int pa = b - c < 0 ? c - b : b - c;
    const int pb = a - c < 0 ? c - a : a - c;
    const int pc = a + b - 2 * c < 0 ? 2 * c - a - b : a + b - 2 * c;
    return static_cast<uint8_t>((pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c));
}

// Handles bytes from `from` up to n, with indexes counted from the row's start, so the vector
// versions use it for their first pixel and their leftover bytes. In the first pixel a and c are
// zero and the predictor comes down to the byte above.
uint32_t FilterPaethScalar(const uint8_t* cur, const uint8_t* prev, int from, int n, int bpp, uint8_t* out) {
    uint32_t sum = 0;
    for (int i = from; i < n; ++i) {
        out[i] = static_cast<uint8_t>(cur[i] - (i < bpp ? prev[i] : PaethByte(cur[i - bpp], prev[i], prev[i - bpp])));
        sum += Magnitude(out[i]);
    }
    return sum;
}

#if defined(__x86_64__)
// The predictor's branches do not vectorise on their own: 16-bit lanes, the three distances, two selects.
// |filtered| as a signed byte is min(v, -v) unsigned, and a sum of absolute differences against zero adds it up.
uint32_t FilterPaethSse2(const uint8_t* cur, const uint8_t* prev, int n, int bpp, uint8_t* out) {
    // The first pixel goes through the scalar code because the loads at i - bpp would start before
    // the row.
    uint32_t sum = FilterPaethScalar(cur, prev, 0, bpp, bpp, out);
    const __m128i zero = _mm_setzero_si128();
    __m128i total = zero;
    int i = bpp;
    // Eight bytes at once work even though a pixel is shorter: the left neighbours come from the
    // unfiltered `cur`, not from bytes this loop has just written.
    for (; i + 8 <= n; i += 8) {
        const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cur + i - bpp)), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(prev + i)), zero);
        const __m128i c = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(prev + i - bpp)), zero);
        const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cur + i));
        __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
        // (b - c) + (a - c) is a + b - 2c, within -510 to 510, so 16-bit lanes hold it.
        __m128i pc = _mm_add_epi16(pa, pb);
        pa = _mm_max_epi16(pa, _mm_sub_epi16(zero, pa));
        pb = _mm_max_epi16(pb, _mm_sub_epi16(zero, pb));
        pc = _mm_max_epi16(pc, _mm_sub_epi16(zero, pc));
        // The negation of the scalar test: a is rejected only when a distance is strictly smaller,
        // which keeps its ties. pickC does the same between b and c.
        const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
        const __m128i pickC = _mm_cmpgt_epi16(pb, pc);
        const __m128i bc = _mm_or_si128(_mm_and_si128(pickC, c), _mm_andnot_si128(pickC, b));
        const __m128i pred = _mm_or_si128(_mm_and_si128(notA, bc), _mm_andnot_si128(notA, a));
        const __m128i f = _mm_sub_epi8(x, _mm_packus_epi16(pred, zero));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), f);
        const __m128i magnitude = _mm_min_epu8(f, _mm_sub_epi8(zero, f));
        total = _mm_add_epi64(total, _mm_sad_epu8(_mm_unpacklo_epi64(magnitude, zero), zero));
    }
    // Only 8 bytes are summed per step, so the whole total is in the low lane.
    sum += static_cast<uint32_t>(_mm_cvtsi128_si32(total));
    return sum + FilterPaethScalar(cur, prev, i, n, bpp, out);
}

__attribute__((target("avx2"))) inline __m256i Widen(const uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// May be called only on a processor with AVX2; FilterPaeth checks that. Same steps as the SSE2
// version with 16 bytes at a time.
__attribute__((target("avx2"))) uint32_t FilterPaethAvx2(const uint8_t* cur, const uint8_t* prev, int n, int bpp,
                                                         uint8_t* out) {
    uint32_t sum = FilterPaethScalar(cur, prev, 0, bpp, bpp, out);
    const __m256i zero = _mm256_setzero_si256();
    __m256i total = zero;
    int i = bpp;
    for (; i + 16 <= n; i += 16) {
        const __m256i a = Widen(cur + i - bpp), b = Widen(prev + i), c = Widen(prev + i - bpp);
        __m256i pa = _mm256_sub_epi16(b, c), pb = _mm256_sub_epi16(a, c);
        __m256i pc = _mm256_abs_epi16(_mm256_add_epi16(pa, pb));
        pa = _mm256_abs_epi16(pa);
        pb = _mm256_abs_epi16(pb);
        const __m256i notA = _mm256_or_si256(_mm256_cmpgt_epi16(pa, pb), _mm256_cmpgt_epi16(pa, pc));
        // The blend takes its second operand where the mask is set, so c wins only where pb > pc.
        const __m256i bc = _mm256_blendv_epi8(b, c, _mm256_cmpgt_epi16(pb, pc));
        const __m256i pred16 = _mm256_blendv_epi8(a, bc, notA);
        // Pack the 16 predictions back to bytes in order.
        const __m128i pred = _mm_packus_epi16(_mm256_castsi256_si128(pred16), _mm256_extracti128_si256(pred16, 1));
        const __m128i f = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cur + i)), pred);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), f);
        const __m128i magnitude = _mm_min_epu8(f, _mm_sub_epi8(_mm_setzero_si128(), f));
        // The cast leaves the upper 128 bits undefined, so only the lower half of `total` may be
        // read afterwards.
        total = _mm256_add_epi64(total, _mm256_castsi128_si256(_mm_sad_epu8(magnitude, _mm_setzero_si128())));
    }
    const __m128i t = _mm256_castsi256_si128(total);
    // The lower half holds two 64-bit sums, one for each 8 bytes. The second is put together from
    // its 16-bit lanes 4 and 5.
    sum += static_cast<uint32_t>(_mm_cvtsi128_si32(t) + _mm_extract_epi16(t, 4) + (_mm_extract_epi16(t, 5) << 16));
    return sum + FilterPaethScalar(cur, prev, i, n, bpp, out);
}
#endif

uint32_t FilterPaeth(const uint8_t* cur, const uint8_t* prev, int n, int bpp, uint8_t* out) {
#if defined(__x86_64__)
    // The processor is asked once, on the first call, and the answer is kept for all later rows.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? FilterPaethAvx2(cur, prev, n, bpp, out) : FilterPaethSse2(cur, prev, n, bpp, out);
#else
    return FilterPaethScalar(cur, prev, 0, n, bpp, out);
#endif
}

// PNG stores its numbers big-endian: 640 becomes 00 00 02 80.
void PutU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Appends one chunk: 4 bytes of length, 4 of type, the data, 4 of CRC, hence the 12. `data` must
// not point into `out`, because the resize can move its storage.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    const size_t start = out.size();
    out.resize(start + 12 + size);
    uint8_t* p = out.data() + start;
    PutU32(p, static_cast<uint32_t>(size));
    std::memcpy(p + 4, type, 4);
    // IEND passes a null pointer with size 0, which must not reach memcpy.
    if (size > 0) {
        std::memcpy(p + 8, data, size);
    }
    // The CRC covers type and data but not the length field, so it starts at p + 4.
    PutU32(p + 8 + size, libdeflate_crc32(0, p + 4, size + 4));
}

} // namespace

// What a writer keeps between calls. The sizes are capacities, which can exceed what the current
// picture needs, and `level` is the one the compressor was made with.
struct PngWriter::Work {
    libdeflate_compressor* compressor = nullptr;
    int level = 0;
    // Sized with new[] rather than vectors: pages that a small picture never reaches are never touched.
    std::unique_ptr<uint8_t[]> filtered, trial, compressed;
    size_t filteredSize = 0, trialSize = 0, compressedSize = 0;

    ~Work() {
        if (compressor) {
            libdeflate_free_compressor(compressor);
        }
    }

    // Only ever grows. Growing drops the old contents and leaves the new ones uninitialised, so
    // pointers into the buffer must be taken after this call.
    static void Reserve(std::unique_ptr<uint8_t[]>& buffer, size_t& capacity, size_t size) {
        if (capacity < size) {
            buffer.reset(new uint8_t[size]);
            capacity = size;
        }
    }
};

PngWriter::PngWriter() : PngWriter(Options{}) {}
PngWriter::PngWriter(const Options& options) : options_(options), work_(std::make_unique<Work>()) {}
// The destructor and the moves are defined here, where Work is complete, as its unique_ptr
// requires. A moved-from writer has no Work and must be assigned a new one before it encodes
// again.
PngWriter::~PngWriter() = default;
PngWriter::PngWriter(PngWriter&&) noexcept = default;
PngWriter& PngWriter::operator=(PngWriter&&) noexcept = default;

std::vector<uint8_t> PngWriter::Encode(const Image& image) {
    const int width = image.Width(), height = image.Height();
    if (width <= 0 || height <= 0) {
        throw ArgumentException("Cannot encode an empty image as PNG");
    }
    const int bpp = BytesPerPixel(image.Format());
    // Colour types of the PNG format: 2 is RGB, 6 is RGBA, and everything else is written as grey.
    const uint8_t colourType = image.Format() == PixelFormat::Rgb24 ? 2 : image.Format() == PixelFormat::Rgba32 ? 6 : 0;
    // Whole strides are filtered and written, so rows must be packed without padding: 100 RGBA
    // pixels take 400 bytes.
    const int stride = image.Stride();
    Work& w = *work_;

    // Filtered rows, each led by its filter type, the picture's top row first.
    const size_t filteredSize = static_cast<size_t>(stride + 1) * height;
    Work::Reserve(w.filtered, w.filteredSize, filteredSize);
    // Room for five rows: the results of Sub, Up, Average and Paeth, then a row of zeros that
    // stands in for the row above the first.
    Work::Reserve(w.trial, w.trialSize, static_cast<size_t>(stride) * 5);
    uint8_t* zeros = w.trial.get() + static_cast<size_t>(stride) * 4;
    // Cleared on each call, since a reused buffer can hold filtered bytes of an earlier picture
    // here.
    std::memset(zeros, 0, stride);
    for (int r = 0; r < height; ++r) {
        // Rows are stored bottom-up. With height 3, r = 0 reads row 2 against zeros, and r = 1
        // reads row 1 against row 2.
        const uint8_t* cur = image.Row(height - 1 - r);
        const uint8_t* prev = r == 0 ? zeros : image.Row(height - r);
        uint8_t* dst = w.filtered.get() + static_cast<size_t>(r) * (stride + 1);
        uint8_t* trial[4] = {w.trial.get(), w.trial.get() + stride, w.trial.get() + 2 * stride,
                             w.trial.get() + 3 * stride};
        const uint32_t costs[5] = {
            CostNone(cur, stride), FilterSub(cur, stride, bpp, trial[0]), FilterUp(cur, prev, stride, trial[1]),
            FilterAverage(cur, prev, stride, bpp, trial[2]), FilterPaeth(cur, prev, stride, bpp, trial[3])};
        int best = 0;
        for (int k = 1; k < 5; ++k) {
            // Strictly less, so a tie keeps the lower filter number. In the first row Up costs the
            // same as None and never replaces it.
            if (costs[k] < costs[best]) {
                best = k;
            }
        }
        // The index into `costs` is also the filter type the decoder reads. trial has no entry for
        // None, hence best - 1 below.
        dst[0] = static_cast<uint8_t>(best);
        std::memcpy(dst + 1, best == 0 ? cur : trial[best - 1], stride);
    }

    const int level = options_.compressionLevel < 1    ? 1
                      : options_.compressionLevel > 12 ? 12
                                                       : options_.compressionLevel;
    // A compressor is tied to its level, so it is replaced only when the level differs. After a
    // failed allocation the pointer is null and the next call tries again.
    if (!w.compressor || w.level != level) {
        if (w.compressor) {
            libdeflate_free_compressor(w.compressor);
        }
        w.compressor = libdeflate_alloc_compressor(level);
        w.level = level;
        if (!w.compressor) {
            throw InvalidOperationException("Cannot allocate a deflate compressor");
        }
    }
    Work::Reserve(w.compressed, w.compressedSize, libdeflate_zlib_compress_bound(w.compressor, filteredSize));
    const size_t zsize =
        libdeflate_zlib_compress(w.compressor, w.filtered.get(), filteredSize, w.compressed.get(), w.compressedSize);
    // libdeflate returns 0 when the output does not fit the space given.
    if (zsize == 0) {
        throw InvalidOperationException("Deflate output did not fit its bound");
    }

    std::vector<uint8_t> out(kSignature, kSignature + sizeof kSignature);
    // Signature, IHDR and the frames of IDAT and IEND take 8 + 25 + 12 + 12 = 57 bytes, so the
    // chunks below never reallocate.
    out.reserve(zsize + 64);
    uint8_t header[13];
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header + 4, static_cast<uint32_t>(height));
    header[8] = 8; // bit depth
    header[9] = colourType;
    header[10] = 0; // deflate
    header[11] = 0; // adaptive filtering
    header[12] = 0; // not interlaced
    PutChunk(out, "IHDR", header, sizeof header);
    PutChunk(out, "IDAT", w.compressed.get(), zsize);
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

void PngWriter::WriteFile(const std::string& path, const Image& image) {
    // Encoding finishes before the write starts, so an image that cannot be encoded leaves an
    // existing file alone.
    Files::WriteAllBytes(path, Encode(image));
}

} // namespace engine
