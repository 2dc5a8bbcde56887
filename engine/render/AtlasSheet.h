#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/RectInt.h"

namespace engine {

/// One sprite of an atlas sidecar: the page it is on, its rectangle there (page pixels, origin at the
/// page's lower-left corner), its pivot (pixels from the rectangle's lower-left corner) and its border
/// insets for nine-slicing (pixels: x left, y bottom, z right, w top).
struct AtlasSpriteInfo {
    std::string name;
    int page = 0;
    RectInt rect;
    Vector2 pivot;
    Vector4 border;
};

/// The sidecar of one atlas, as the art build writes it next to the atlas's pages:
/// `{"scale": 1, "pages": ["ui_0.png"], "sprites": [{"name", "page", "rect": [x, y, w, h],
/// "pivot": [x, y], "border": [l, b, r, t]}]}`.
struct AtlasSheet {
    /// Pixels per reference pixel: 1, or 2 for large screens.
    int scale = 1;
    /// Page files, relative to the sidecar.
    std::vector<std::string> pages;
    std::vector<AtlasSpriteInfo> sprites;

    /// Throws SerializationException, naming `source`, for malformed text or a sprite outside its page
    /// list.
    static AtlasSheet Parse(const std::string& json, const std::string& source);
};

} // namespace engine
