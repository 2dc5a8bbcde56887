#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

/// Decodes PNG files of any colour type, bit depth and interlacing into 8-bit RGBA with straight alpha,
/// rows bottom-up like every engine image.
class PngReader {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    /// Larger sides are refused before anything is allocated.
    static constexpr uint32_t MaxSide = 8192;

    /// Throws IOException for data that is not a valid PNG, for a side above MaxSide and for a header that
    /// claims more pixels than the data can hold.
    static Image Decode(const uint8_t* data, size_t size);
    static Image Decode(const std::vector<uint8_t>& bytes) { return Decode(bytes.data(), bytes.size()); }
    /// Throws IOException when the file cannot be read or decoded.
    static Image ReadFile(const std::string& path);
    /// Width and height from the file's header alone, without decoding; throws IOException like ReadFile.
    static Size ReadSize(const std::string& path);
};

} // namespace engine
