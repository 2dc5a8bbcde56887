#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RectInt.h"

namespace engine {

/// Synthetic styles a glyph is rasterised in.
enum class GlyphStyle : int32_t {
    Regular = 0,
    Bold = 1,
    Italic = 2,
    BoldItalic = 3,
};

/// A rasterised glyph: where its coverage sits in an atlas page and how it stands on the baseline.
struct Glyph {
    /// Page of the atlas; -1 for a glyph without ink (a space).
    int page = -1;
    /// Pixels in the page (lower-left origin).
    RectInt rect;
    /// Offset of the bitmap's left edge from the pen.
    int left = 0;
    /// Height of the bitmap's top edge above the baseline.
    int top = 0;
    /// Pen advance in pixels.
    float advance = 0;
};

/// The coverage bitmaps of one face at one pixel size, packed into pages on shelves. Each glyph is added once.
/// The first page is small and each next one twice as wide, up to `pageSize`.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int pixelSize, int pageSize = 1024);

    int PixelSize() const { return pixelSize_; }
    /// The stored glyph, or null. `outline` > 0 names the glyph's outline of that radius in quarter pixels.
    const Glyph* Find(uint32_t glyphIndex, GlyphStyle style, int outline = 0) const;
    /// Stores a glyph from coverage rows given top row first (as FreeType gives them), `pitch` bytes apart.
    const Glyph& Add(uint32_t glyphIndex, GlyphStyle style, const uint8_t* rows, int width, int height, int pitch,
                     int left, int top, float advance, int outline = 0);
    size_t GlyphCount() const { return glyphs_.size(); }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    const Image& Page(int index) const { return *pages_.at(static_cast<size_t>(index)); }

private:
    static uint64_t Key(uint32_t glyphIndex, GlyphStyle style, int outline) {
        return (static_cast<uint64_t>(glyphIndex) << 24) | (static_cast<uint64_t>(outline & 0xFFFF) << 8) |
               static_cast<uint64_t>(style);
    }
    RectInt Allocate(int width, int height);

    int pixelSize_;
    int pageSize_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<std::unique_ptr<Image>> pages_;
    // Shelf packing in the last page, filled from the bottom row up.
    int shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
};

} // namespace engine
