#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/RectInt.h"

namespace engine {

class Image;
class Rasterizer;

/// Horizontal placement of each line in the layout rectangle.
enum class HorizontalAlignment : int32_t { Left = 0, Center = 1, Right = 2 };
/// Vertical placement of the block of lines in the layout rectangle.
enum class VerticalAlignment : int32_t { Top = 0, Middle = 1, Bottom = 2 };

/// A glyph placed by the layout: its coverage in an atlas page and its lower-left corner in layout pixels.
struct PlacedGlyph {
    const Image* page = nullptr;
    RectInt source;
    Vector2 position;
    /// Colour with straight alpha (the text's, or a colour tag's).
    Color color;
    char32_t character = 0;
    /// The glyph's outline coverage and its lower-left corner, when the layout has an outline.
    const Image* outlinePage = nullptr;
    RectInt outlineSource;
    Vector2 outlinePosition;
};

/// One laid-out line.
struct TextLine {
    /// Advance width without the trailing spaces.
    float width = 0;
    /// Left end of the line and its baseline, in layout pixels.
    float x = 0;
    float baseline = 0;
    float height = 0;
    /// The line's visible characters (tags removed, trailing spaces dropped), as UTF-8.
    std::string text;
};

/// Text laid out in a rectangle: placed glyphs, lines and size. The glyph pages belong to the face's atlases, so
/// a block stays drawable as long as its font library lives.
class TextBlock {
public:
    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }
    const std::vector<TextLine>& Lines() const { return lines_; }
    /// Width of the widest line and height of all lines.
    Vector2 Size() const { return size_; }
    /// Visible characters the layout's face has no glyph for, each once (drawn from a fallback face when an
    /// installed one has them, else as the missing-glyph box).
    const std::vector<char32_t>& MissingCharacters() const { return missing_; }

    /// The outline's and the shadow's colours and the shadow's offset (layout pixels), as laid out.
    Color OutlineColor() const { return outlineColor_; }
    Color ShadowColor() const { return shadowColor_; }
    Vector2 ShadowOffset() const { return shadowOffset_; }

    /// Draws the shadow (of the outlines when there are some), then the outlines, then the glyphs; `transform` maps
    /// layout pixels to target pixels, `tint` multiplies every colour.
    void Draw(Rasterizer& rasterizer, const Affine2D& transform = Affine2D::Identity(),
              Color tint = Color::white()) const;

private:
    friend class TextLayout;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<TextLine> lines_;
    std::vector<char32_t> missing_;
    Vector2 size_;
    Color outlineColor_ = Color::clear();
    Color shadowColor_ = Color::clear();
    Vector2 shadowOffset_;
};

} // namespace engine
