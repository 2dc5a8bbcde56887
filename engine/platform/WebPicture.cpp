/*
 * Decodes downloaded PNG bytes and puts them into a texture, turning decode errors into a false
 * result.
 */
#include "engine/platform/WebPicture.h"

#include "engine/base/Exception.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/PngReader.h"
#include "engine/render/Texture.h"

namespace engine {

Image WebPicture::Decode(const std::vector<uint8_t>& bytes) {
    // Checks the JPEG signature first, so that this common case gets a clearer message than a PNG
    // decoding error.
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        throw IOException("JPEG pictures are not supported; serve PNG");
    }
    return PngReader::Decode(bytes);
}

bool WebPicture::LoadTexture(const WebRequest& request, Texture& texture) {
    if (!request.Succeeded()) {
        return false;
    }
    try {
        // Decode finishes before SetPixels is called, so a bad picture cannot touch the texture.
        texture.SetPixels(Decode(request.Body()));
        return true;
    } catch (const IOException&) {
        return false;
    }
}

} // namespace engine
