#pragma once
// FreeType state of a face, shared by the font library (which makes faces) and the face itself. Not part of
// the public surface: it brings in the FreeType headers.
#include <map>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "engine/render/FontFace.h"

namespace engine {

struct FontFace::Impl {
    FT_Face face = nullptr;
    int pixelSize = 0;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases;
    // The shaper's view of the face, in font units; made on first use.
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;

    ~Impl() {
        if (buffer) {
            hb_buffer_destroy(buffer);
        }
        if (shaper) {
            hb_font_destroy(shaper);
        }
        if (face) {
            FT_Done_Face(face);
        }
    }
};

} // namespace engine
