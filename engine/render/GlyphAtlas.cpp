#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Empty pixels around each glyph, so filtered (scaled or rotated) text never reads a neighbour.
constexpr int kPadding = 1;
constexpr int kFirstPageSide = 128;
} // namespace

GlyphAtlas::GlyphAtlas(int pixelSize, int pageSize) : pixelSize_(pixelSize), pageSize_(pageSize) {}

const Glyph* GlyphAtlas::Find(uint32_t glyphIndex, GlyphStyle style, int outline) const {
    auto it = glyphs_.find(Key(glyphIndex, style, outline));
    return it == glyphs_.end() ? nullptr : &it->second;
}

RectInt GlyphAtlas::Allocate(int width, int height) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    const bool fitsShelf = !pages_.empty() && cursorX_ + w <= pages_.back()->Width() && h <= shelfHeight_;
    if (!fitsShelf) {
        const bool fitsPage =
            !pages_.empty() && shelfY_ + shelfHeight_ + h <= pages_.back()->Height() && w <= pages_.back()->Width();
        if (fitsPage) {
            shelfY_ += shelfHeight_;
        } else {
            // Pages start small and double up to the full size: most sizes a game draws hold a few dozen glyphs.
            const int grown = pages_.empty() ? kFirstPageSide : 2 * pages_.back()->Width();
            const int side = std::max({std::min(grown, pageSize_), w, h});
            pages_.push_back(std::make_unique<Image>(side, side, PixelFormat::Alpha8));
            shelfY_ = 0;
        }
        shelfHeight_ = h;
        cursorX_ = 0;
    }
    RectInt r{cursorX_ + kPadding, shelfY_ + kPadding, width, height};
    cursorX_ += w;
    return r;
}

const Glyph& GlyphAtlas::Add(uint32_t glyphIndex, GlyphStyle style, const uint8_t* rows, int width, int height,
                             int pitch, int left, int top, float advance, int outline) {
    Glyph g;
    g.left = left;
    g.top = top;
    g.advance = advance;
    if (width > 0 && height > 0) {
        g.rect = Allocate(width, height);
        g.page = PageCount() - 1;
        Image& page = *pages_.back();
        for (int r = 0; r < height; ++r) {
            // The bitmap's top row goes to the rectangle's top row.
            std::memcpy(page.Row(g.rect.y + height - 1 - r) + g.rect.x, rows + static_cast<ptrdiff_t>(r) * pitch,
                        width);
        }
    }
    return glyphs_[Key(glyphIndex, style, outline)] = g;
}

} // namespace engine
