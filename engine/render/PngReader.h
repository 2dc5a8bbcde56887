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
    /// Throws IOException for data that is not a valid PNG.
    static Image Decode(const uint8_t* data, size_t size);
    static Image Decode(const std::vector<uint8_t>& bytes) { return Decode(bytes.data(), bytes.size()); }
    /// Throws IOException when the file cannot be read or decoded.
    static Image ReadFile(const std::string& path);
};

} // namespace engine
