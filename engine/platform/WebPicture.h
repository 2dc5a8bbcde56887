#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class Texture;
class WebRequest;

/// Turns a downloaded picture into pixels. PNG only: JPEG and anything else are refused.
class WebPicture {
public:
    WebPicture() = delete;

    /// Straight-alpha RGBA pixels, rows bottom-up; throws IOException for data that is not a PNG.
    static Image Decode(const std::vector<uint8_t>& bytes);
    /// Gives the texture the picture of a successful request. False, leaving the texture as it was, when the
    /// request did not succeed or its body is not a picture it can decode.
    static bool LoadTexture(const WebRequest& request, Texture& texture);
};

} // namespace engine
