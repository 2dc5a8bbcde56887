/*
 * Turns characters of one open FreeType face into shaped runs, vertical metrics and coverage
 * bitmaps. Bitmaps take one path: GetGlyph loads, styles and renders a glyph into the atlas of its
 * pixel size, and GetOutlineGlyph fetches that result and dilates it into a second atlas entry.
 * Shape works apart from this in font units through HarfBuzz, so it neither needs nor changes the
 * pixel size. Metrics and GetGlyph do depend on the single size FreeType holds for the face, and
 * set it before reading. That size, the glyph slot and the shaping buffer are shared by all calls,
 * so a face serves one thread at a time.
 */
#include "engine/render/FontFace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/render/FontFaceImpl.h"
#include FT_OUTLINE_H
#include <hb-ft.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

// Slant of synthetic italics: x += 0.2 y, about 11 degrees.
constexpr FT_Fixed kItalicShear = 0x3333;

// FreeType's 26.6 fixed point counts 64 units to the pixel: 96 becomes 1.5.
float FromFixed26(FT_Pos v) {
    return static_cast<float>(v) / 64.0f;
}

} // namespace

FontFace::FontFace(std::unique_ptr<Impl> impl, std::string path, int faceIndex)
    : impl_(std::move(impl)), path_(std::move(path)), faceIndex_(faceIndex) {}

FontFace::~FontFace() = default;

// FreeType leaves the name null when the font has none, and a std::string cannot be built from a
// null pointer.
std::string FontFace::FamilyName() const {
    return impl_->face->family_name ? impl_->face->family_name : "";
}

std::string FontFace::StyleName() const {
    return impl_->face->style_name ? impl_->face->style_name : "";
}

// Looks in the face's active charmap; a face without one answers 0 for any character.
uint32_t FontFace::GlyphIndex(char32_t character) const {
    return FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(character));
}

std::vector<char32_t> FontFace::MissingCharacters(std::string_view utf8) const {
    std::vector<char32_t> missing;
    for (char32_t c : Utf8::Decode(utf8)) {
        if (c == U'\n' || c == U'\r' || c == U'\t') {
            continue;
        }
        // The linear search keeps the order of first appearance; a text lacking A, B, A yields A,
        // B.
        if (!HasGlyph(c) && std::find(missing.begin(), missing.end(), c) == missing.end()) {
            missing.push_back(c);
        }
    }
    return missing;
}

// FreeType keeps one size per face, so the last one set is remembered and repeated requests cost
// nothing. The size is recorded only after FreeType accepts it; after a throw the same request is
// tried again. Width 0 means "same as the height".
void FontFace::SetPixelSize(int pixelSize) {
    if (impl_->pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            throw ArgumentException("Font " + path_ + " has no size " + std::to_string(pixelSize));
        }
        impl_->pixelSize = pixelSize;
    }
}

FontMetrics FontFace::Metrics(int pixelSize) {
    SetPixelSize(std::max(pixelSize, 1));
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    return {FromFixed26(m.ascender), FromFixed26(m.descender), FromFixed26(m.height)};
}

void FontFace::Shape(std::u32string_view text, size_t start, size_t length, float pixelSize,
                     std::vector<ShapedGlyph>& out) {
    if (length == 0) {
        return;
    }
    // The HarfBuzz objects are made once and reused by later calls; Impl's destructor frees them.
    if (!impl_->shaper) {
        hb_face_t* face = hb_ft_face_create_referenced(impl_->face);
        impl_->shaper = hb_font_create(face);
        // The font holds its own reference to the HarfBuzz face, so this drops just the local one.
        hb_face_destroy(face);
        // A face without scalable outlines may report 0 units per em; 1000 stands in so that the
        // division for `k` below never meets a zero scale.
        const int upem = static_cast<int>(impl_->face->units_per_EM > 0 ? impl_->face->units_per_EM : 1000);
        hb_font_set_scale(impl_->shaper, upem, upem);
        impl_->buffer = hb_buffer_create();
    }
    hb_buffer_t* buffer = impl_->buffer;
    // Clears the previous run's glyphs and its script and language, which would otherwise carry
    // over into this one.
    hb_buffer_reset(buffer);
    // The whole text is handed over with a range in it, so letters beside the range can influence
    // its shaping. Clusters therefore count from the beginning of `text`: a run starting at 5
    // reports 5 for its first character, not 0.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(start), static_cast<int>(length));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    // Fills in only what is still unset, so the direction fixed above stays left to right while
    // script and language are guessed.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(impl_->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    int xScale = 1, yScale = 1;
    hb_font_get_scale(impl_->shaper, &xScale, &yScale);
    // Converts font units to pixels: at 1000 units per em and 20 pixels, k is 0.02 and an advance
    // of 600 becomes 12.
    const float k = pixelSize / static_cast<float>(xScale);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph index, no longer a character.
        out.push_back(
            {info[i].codepoint, info[i].cluster, pos[i].x_advance * k, pos[i].x_offset * k, pos[i].y_offset * k});
    }
}

const Glyph& FontFace::GetOutlineGlyph(uint32_t glyphIndex, int pixelSize, GlyphStyle style, float radius) {
    // The radius in quarter pixels is part of the atlas key: 1.3 gives 5, drawn as 1.25. The lower
    // bound 1 keeps an outline apart from the plain glyph, whose key uses 0; the upper bound is
    // what the key's 16 bits can hold.
    const int quarters = std::clamp(static_cast<int>(std::lround(radius * 4)), 1, 0xFFFF);
    GlyphAtlas& atlas = Atlas(pixelSize);
    if (const Glyph* found = atlas.Find(glyphIndex, style, quarters)) {
        return *found;
    }
    const Glyph base = GetGlyph(glyphIndex, pixelSize, style);
    // A glyph without ink has nothing to dilate, but its advance is stored so the pen still moves.
    if (base.page < 0) {
        return atlas.Add(glyphIndex, style, nullptr, 0, 0, 0, 0, 0, base.advance, quarters);
    }
    const float r = quarters / 4.0f;
    // Wide enough for every pixel with a weight above zero, since weights end at distance r + 0.5.
    // A radius of 1.25 gives 2.
    const int reach = static_cast<int>(std::ceil(r + 0.5f));
    const int w = base.rect.width, h = base.rect.height;
    const int ow = w + 2 * reach, oh = h + 2 * reach;
    // The glyph's rows top first, with `reach` empty pixels around them.
    std::vector<uint8_t> src(static_cast<size_t>(ow) * oh, 0);
    const Image& page = atlas.Page(base.page);
    for (int row = 0; row < h; ++row) {
        // Atlas pages have their origin at the lower left, so the glyph's top row is the highest
        // one in its rectangle and the copy walks downwards.
        const uint8_t* from = page.Row(base.rect.y + h - 1 - row) + base.rect.x;
        std::copy_n(from, w, src.data() + static_cast<size_t>(row + reach) * ow + reach);
    }
    // The disc's weights: full inside the radius, fading over the last pixel so the rim is smooth.
    struct Tap {
        int dx, dy;
        uint32_t weight; // of 256
    };
    std::vector<Tap> taps;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // With r = 1.25 the centre is clamped to 1 (256), a direct neighbour at distance 1
            // gets 0.75 (192) and a diagonal one about 0.34 (86).
            const float wgt = std::clamp(r + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (wgt > 0) {
                taps.push_back({dx, dy, static_cast<uint32_t>(std::lround(wgt * 256))});
            }
        }
    }
    std::vector<uint8_t> out(src.size(), 0);
    for (int y = 0; y < oh; ++y) {
        for (int x = 0; x < ow; ++x) {
            uint32_t best = 0;
            for (const Tap& t : taps) {
                const int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= ow || sy >= oh) {
                    continue;
                }
                // Takes the strongest weighted neighbour rather than a sum, so overlapping strokes
                // do not build up. Full coverage 255 under weight 192 gives 191.
                best = std::max(best, (src[static_cast<size_t>(sy) * ow + sx] * t.weight + 128) >> 8);
                if (best >= 255) {
                    break;
                }
            }
            out[static_cast<size_t>(y) * ow + x] = static_cast<uint8_t>(std::min(best, 255u));
        }
    }
    // The bitmap grew by `reach` on each side, so its left edge moves left and its top edge up by
    // as much. With the advance unchanged, glyph and outline line up when drawn from the same pen
    // position.
    return atlas.Add(glyphIndex, style, out.data(), ow, oh, ow, base.left - reach, base.top + reach, base.advance,
                     quarters);
}

FontFace* FontFace::FallbackFor(char32_t character) {
    return library_ ? library_->FallbackFor(character, *this) : nullptr;
}

// Sizes below 1 share the atlas of size 1. Atlases are held by pointer, so a returned reference
// stays valid while other sizes are added.
GlyphAtlas& FontFace::Atlas(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    auto& atlas = impl_->atlases[pixelSize];
    if (!atlas) {
        atlas = std::make_unique<GlyphAtlas>(pixelSize);
    }
    return *atlas;
}

const Glyph& FontFace::GetGlyph(uint32_t glyphIndex, int pixelSize, GlyphStyle style) {
    GlyphAtlas& atlas = Atlas(pixelSize);
    if (const Glyph* found = atlas.Find(glyphIndex, style)) {
        return *found;
    }
    // Uses the atlas's size, which is already clamped, so the bitmap always matches the atlas it
    // goes into.
    SetPixelSize(atlas.PixelSize());
    FT_Face face = impl_->face;
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_BITMAP) != 0) {
        // A glyph FreeType cannot load draws as nothing rather than failing the whole text.
        return atlas.Add(glyphIndex, style, nullptr, 0, 0, 0, 0, 0, 0);
    }
    FT_GlyphSlot slot = face->glyph;
    // The linear advance is unhinted 16.16 fixed point, 65536 units to the pixel.
    float advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    const bool bold = style == GlyphStyle::Bold || style == GlyphStyle::BoldItalic;
    const bool italic = style == GlyphStyle::Italic || style == GlyphStyle::BoldItalic;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (italic) {
            // Points on the baseline stay put and higher ones move right by a fifth of their
            // height: 30 pixels up moves 6.
            FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (bold) {
            // Thicken by a 24th of the size, as synthetic bold usually does, and widen the advance to match.
            const FT_Pos strength = static_cast<FT_Pos>(atlas.PixelSize()) * 64 / 24;
            // Strength is in 26.6 units: at 48 pixels it is 128, two pixels of extra weight and of
            // advance.
            FT_Outline_Embolden(&slot->outline, strength);
            FT_Outline_Translate(&slot->outline, strength / 2, 0);
            advance += FromFixed26(strength);
        }
    }
    // A slot already in bitmap format needs no rendering. When rendering fails the advance is
    // kept, so the rest of the line stays in place.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return atlas.Add(glyphIndex, style, nullptr, 0, 0, 0, 0, 0, advance);
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    // The atlas stores one byte of coverage per pixel, so a bitmap in any other layout is recorded
    // as a glyph without ink.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return atlas.Add(glyphIndex, style, nullptr, 0, 0, 0, 0, 0, advance);
    }
    const int pitch = bitmap.pitch;
    // With an upward flow FreeType's buffer starts at the bottom row; walk from the top row either way.
    const uint8_t* top =
        pitch >= 0 ? bitmap.buffer : bitmap.buffer + static_cast<ptrdiff_t>(-pitch) * (bitmap.rows - 1);
    // The pitch keeps its sign, so stepping by it from `top` goes down the bitmap for either flow.
    return atlas.Add(glyphIndex, style, top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), pitch,
                     slot->bitmap_left, slot->bitmap_top, advance);
}

} // namespace engine
