/*
 * Turns PNG data into bottom-up RGBA images through libpng, and can read a picture's size from its
 * header alone. The loaded bytes go to Decode, which creates the libpng structs and leaves the
 * work to DecodeInto; libpng pulls its input from a shared cursor through ReadBytes. A failure
 * jumps back into DecodeInto, which returns false, so Decode frees libpng's memory before it
 * throws.
 */
#include "engine/render/PngReader.h"

#include <csetjmp>
#include <cstring>
#include <fstream>

#include <png.h>

#include "engine/base/Exception.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// A read cursor over the caller's bytes, which it does not own. offset never passes size.
struct Source {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

// Lives in Decode's frame, outside libpng's structs, so the text is still there after the jump and
// after they are destroyed.
struct ErrorState {
    char message[256] = "";
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* src = static_cast<Source*>(png_get_io_ptr(png));
    // Compared with what is left instead of adding to offset, so a huge count cannot wrap around.
    if (count > src->size - src->offset) {
        png_error(png, "unexpected end of data");
    }
    std::memcpy(out, src->data + src->offset, count);
    src->offset += count;
}

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
    // At most 255 characters are copied into a zeroed buffer, so the text stays terminated.
    std::strncpy(state->message, message ? message : "unknown error", sizeof state->message - 1);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Everything libpng may jump out of lives in this function, which owns no C++ objects with destructors:
// the rows and the image are made by the caller.
bool DecodeInto(png_structp png, png_infop info, Source* src, Image* out, std::vector<png_bytep>* rows) {
    // Returns 0 when first called and 1 when OnError jumps back here.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, src, ReadBytes);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    if (width > PngReader::MaxSide || height > PngReader::MaxSide) {
        png_error(png, "image too large");
    }
    // Deflate expands at most about 1032 to 1: a header that claims more pixels than the file can hold is a
    // lie, refused before the image is allocated.
    const uint64_t filtered = static_cast<uint64_t>(height) * (png_get_rowbytes(png, info) + 1);
    // The row size is still the file's own, before any conversion. An 8192 x 8192 RGBA picture of
    // 8 bits has 8192 * 32769 = 268443648 filtered bytes, so at least 260119 bytes of data are
    // needed.
    if (filtered > static_cast<uint64_t>(src->size) * 1032 + 1024) {
        png_error(png, "image data too short for its size");
    }
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
    }
    if (depth == 16) {
        png_set_strip_16(png);
    }
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Adds opaque alpha only to pixels that still have none; alpha from the file or from tRNS
    // stays.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Has to follow the conversions above, so that the row size checked next is that of the
    // output.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        png_error(png, "unexpected row layout");
    }
    *out = Image(static_cast<int>(width), static_cast<int>(height), PixelFormat::Rgba32);
    // Owned by Decode, so a jump out of the reading below leaks neither the rows nor the image.
    rows->resize(height);
    for (png_uint_32 r = 0; r < height; ++r) {
        (*rows)[r] = out->Row(static_cast<int>(height - 1 - r)); // the file's first row is the top one
    }
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

Image PngReader::Decode(const uint8_t* data, size_t size) {
    // The length is tested first because the signature check reads 8 bytes.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        throw IOException("Not a PNG image");
    }
    ErrorState error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw IOException("Cannot start the PNG decoder");
    }
    // Text and other side chunks are bounded too, as is the memory any one chunk may take.
    png_set_user_limits(png, MaxSide, MaxSide);
    png_set_chunk_cache_max(png, 128);
    png_set_chunk_malloc_max(png, static_cast<png_alloc_size_t>(8) << 20);
    Source src{data, size, 0};
    Image image;
    std::vector<png_bytep> rows;
    bool ok = DecodeInto(png, info, &src, &image, &rows);
    // Runs for success and failure alike, before the throw.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        throw IOException(std::string("Invalid PNG image: ") + error.message);
    }
    return image;
}

Image PngReader::ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes = Files::ReadAllBytes(path);
    try {
        return Decode(bytes);
    } catch (const IOException& e) {
        // Adds the path to decoding errors only; an error from reading the file passes through
        // unchanged.
        throw IOException(e.Message() + " (" + path + ")");
    }
}

PngReader::Size PngReader::ReadSize(const std::string& path) {
    // The signature, then the IHDR chunk: length, type, width and height big-endian.
    uint8_t head[24] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw IOException("Cannot open " + path);
    }
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A file shorter than 24 bytes fails here. Only the header is checked, so Decode may still
    // refuse the rest.
    if (in.gcount() != static_cast<std::streamsize>(sizeof head) || png_sig_cmp(head, 0, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        throw IOException("Not a PNG image (" + path + ")");
    }
    auto word = [&](int at) {
        return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
               uint32_t{head[at + 3]};
    };
    // 8 bytes of signature, 4 of length and 4 of type put the width at 16. Bytes 00 00 02 80 read
    // as 640.
    const uint32_t width = word(16), height = word(20);
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) {
        throw IOException("Invalid PNG image size (" + path + ")");
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

} // namespace engine
