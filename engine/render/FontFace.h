#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/GlyphAtlas.h"

namespace engine {

class FontLibrary;

/// A glyph as the shaper placed it, in pixels at the size shaped: `cluster` is the index of the first character
/// of the text it belongs to; offsets move it from the pen without moving the pen.
struct ShapedGlyph {
    uint32_t index = 0;
    uint32_t cluster = 0;
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
};

/// Vertical metrics of a face at one pixel size, in pixels (descender negative: below the baseline).
struct FontMetrics {
    float ascender = 0;
    float descender = 0;
    /// Baseline-to-baseline distance the face recommends.
    float lineHeight = 0;
};

/// One face of a font file, opened through FreeType straight from its file (a collection is never read whole).
/// Glyphs are rasterised once per pixel size and style into that size's atlas. Made by the font library.
class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return path_; }
    int FaceIndex() const { return faceIndex_; }
    std::string FamilyName() const;
    std::string StyleName() const;

    /// 0 when the face has no glyph for the character.
    uint32_t GlyphIndex(char32_t character) const;
    bool HasGlyph(char32_t character) const { return GlyphIndex(character) != 0; }
    /// Characters of the text (UTF-8, tags included as written) the face has no glyph for, each once, in order.
    /// Line breaks and tabs are not glyphs and are skipped.
    std::vector<char32_t> MissingCharacters(std::string_view utf8) const;

    FontMetrics Metrics(int pixelSize);
    /// Shapes `text[start, start + length)` (the rest is context) through HarfBuzz with the face's OpenType tables:
    /// kerning, marks and script rules; advances are unhinted, like the glyphs' own. Appends to `out`.
    void Shape(std::u32string_view text, size_t start, size_t length, float pixelSize, std::vector<ShapedGlyph>& out);
    /// Another installed Noto face that has the character when this one lacks it (null when none has it); each
    /// missing character is reported once in the log.
    FontFace* FallbackFor(char32_t character);
    /// Rasterises on first use; the glyph index 0 gives the face's "missing glyph" box.
    const Glyph& GetGlyph(uint32_t glyphIndex, int pixelSize, GlyphStyle style = GlyphStyle::Regular);
    /// The glyph's coverage dilated by a disc of `radius` pixels (quantised to quarter pixels), with an
    /// anti-aliased rim: an outline drawn under the glyph. Made once per glyph, size, style and radius.
    const Glyph& GetOutlineGlyph(uint32_t glyphIndex, int pixelSize, GlyphStyle style, float radius);
    GlyphAtlas& Atlas(int pixelSize);

private:
    friend class FontLibrary;
    struct Impl;
    FontFace(std::unique_ptr<Impl> impl, std::string path, int faceIndex);
    void SetPixelSize(int pixelSize);

    std::unique_ptr<Impl> impl_;
    FontLibrary* library_ = nullptr;
    std::string path_;
    int faceIndex_;
};

} // namespace engine
