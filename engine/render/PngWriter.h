#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;

/// Encodes images as 8-bit PNG: RGB without alpha, RGBA, or grey for coverage images. The image's bottom-up rows
/// are written top row first, so the picture is upright in any viewer. A writer keeps its compressor and work
/// buffers between calls, so keeping one around makes later encodes cheaper.
class PngWriter {
public:
    struct Options {
        /// Deflate effort, 1 (fastest) to 12 (smallest).
        int compressionLevel = 1;
    };

    PngWriter();
    explicit PngWriter(const Options& options);
    ~PngWriter();
    PngWriter(PngWriter&&) noexcept;
    PngWriter& operator=(PngWriter&&) noexcept;

    std::vector<uint8_t> Encode(const Image& image);
    /// Encodes and writes the file, replacing an earlier one; throws IOException when it cannot be written.
    void WriteFile(const std::string& path, const Image& image);

private:
    struct Work;
    Options options_;
    std::unique_ptr<Work> work_;
};

} // namespace engine
