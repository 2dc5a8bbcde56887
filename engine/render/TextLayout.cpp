/*
 * Turns UTF-8 text into placed glyph bitmaps and draws them. Build does the layout: it decodes the
 * text, reads the tags into one style per character, picks a face for each, shapes runs of equal
 * face, size and style, breaks paragraphs into lines, measures the lines and places their glyphs
 * in the settings' rectangle. Styled characters, shaped characters and line ranges share one index
 * space, so an index found in one step is valid in the next. Layout, PreferredSize and
 * FittedFontSize are calls to Build with different settings, and TextBlock::Draw later replays the
 * placed glyphs through a rasterizer.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/FontFace.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

// ---- Rich text -------------------------------------------------------------------------------

struct Style {
    // The size stays fractional here; it is rounded to whole pixels by PixelSize only when glyphs
    // or metrics are asked for.
    bool bold = false;
    bool italic = false;
    float size = 0;
    Color color;
};

struct StyledChar {
    char32_t c;
    Style style;
};

// Each code point gives exactly one byte, so an offset in the result is also an offset in the
// source tag. Characters outside ASCII become '?', which occurs in no tag or colour name and so
// cannot make a false match.
std::string Lower(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        out.push_back(c < 128 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?');
    }
    return out;
}

// Accepts #RRGGBB, #RRGGBBAA or a lower-case name, with or without double quotes around it.
// Anything else gives nullopt, which makes the caller keep the tag as text.
std::optional<Color> ParseColor(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
        v = v.substr(1, v.size() - 2);
    }
    if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
        // Alpha starts at 255 because the six-digit form never writes the fourth channel.
        uint32_t channels[4] = {0, 0, 0, 255};
        // i is the offset of a pair not counting the '#', hence the + 1 and + 2. For "#FF8000" the
        // pairs at i = 0, 2 and 4 give 255, 128 and 0, and the loop ends at i = 6 because 7 < 7 is
        // false.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            int hi = std::isxdigit(static_cast<unsigned char>(v[i + 1])) ? v[i + 1] : -1;
            int lo = std::isxdigit(static_cast<unsigned char>(v[i + 2])) ? v[i + 2] : -1;
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            // Setting bit 0x20 folds 'A'-'F' onto 'a'-'f', so both cases work: 'F' becomes 'f',
            // which gives 15. Only characters that passed isxdigit get here.
            auto digit = [](int ch) { return ch <= '9' ? ch - '0' : (ch | 0x20) - 'a' + 10; };
            channels[i / 2] = static_cast<uint32_t>(digit(hi) * 16 + digit(lo));
        }
        return Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
    }
    struct Named {
        const char* name;
        Color color;
    };
    static constexpr Named kNamed[] = {
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},
        {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
    };
    for (const Named& n : kNamed) {
        if (v == n.name) {
            return n.color;
        }
    }
    return std::nullopt;
}

// Reads "N" or "N%", the latter relative to base: "150%" with base 36 gives 54. The upper limit of
// 1000 applies to the number as written, before the percentage is taken.
std::optional<float> ParseSize(std::string_view v, float base) {
    bool percent = !v.empty() && v.back() == '%';
    if (percent) {
        v.remove_suffix(1);
    }
    if (v.empty() || v.size() > 12) {
        return std::nullopt;
    }
    char* end = nullptr;
    std::string s(v);
    float value = std::strtof(s.c_str(), &end);
    // The whole string must have been consumed, so "12px" is refused. Writing the test as !(value
    // > 0) also refuses NaN, for which every comparison is false.
    if (end != s.c_str() + s.size() || !(value > 0) || value > 1000) {
        return std::nullopt;
    }
    return percent ? base * value / 100.0f : value;
}

// Splits text into characters with their styles; a tag that is not understood stays as text.
std::vector<StyledChar> ParseRichText(std::u32string_view text, const Style& base, bool richText) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    std::vector<Style> stack{base};
    std::vector<Color> colors;
    std::vector<float> sizes;
    // Bold and italic are counters while colours and sizes are stacks, each independent of the
    // others. Tags may therefore close in any order: after "<b><i></b>" the text is still italic.
    int bold = 0, italic = 0;
    // Works out the style in force at this point; the innermost open colour and size win, and the
    // base supplies them when none is open.
    auto current = [&] {
        Style s = base;
        s.bold = bold > 0;
        s.italic = italic > 0;
        s.color = colors.empty() ? base.color : colors.back();
        s.size = sizes.empty() ? base.size : sizes.back();
        return s;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (richText && text[i] == U'<') {
            size_t close = text.find(U'>', i + 1);
            size_t reopen = text.find(U'<', i + 1);
            // A '>' counts only if no other '<' comes before it. In "a < b <b>c" the first '<'
            // meets another '<' first and stays text, while "<b>" is still read as a tag.
            if (close != std::u32string_view::npos && (reopen == std::u32string_view::npos || reopen > close)) {
                std::string tag = Lower(text.substr(i + 1, close - i - 1));
                bool known = true;
                if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    // A closing tag with nothing open is still taken out of the text; the count
                    // stops at 0 so that it cannot cancel a later opening tag.
                    bold = std::max(0, bold - 1);
                } else if (tag == "i") {
                    ++italic;
                } else if (tag == "/i") {
                    italic = std::max(0, italic - 1);
                } else if (tag == "/color") {
                    if (!colors.empty()) {
                        colors.pop_back();
                    }
                } else if (tag == "/size") {
                    if (!sizes.empty()) {
                        sizes.pop_back();
                    }
                } else if (tag.rfind("color=", 0) == 0) {
                    // Hex digits keep their case for parsing; names are matched in lower case.
                    std::string value = Utf8::Encode(text.substr(i + 7, close - i - 7));
                    std::optional<Color> c = ParseColor(value);
                    if (!c) {
                        c = ParseColor(tag.substr(6));
                    }
                    known = c.has_value();
                    if (known) {
                        colors.push_back(*c);
                    }
                } else if (tag.rfind("size=", 0) == 0) {
                    // A percentage is relative to the size in force, so nested ones multiply: from
                    // 40, "<size=50%><size=50%>" gives 20 and then 10.
                    std::optional<float> s = ParseSize(tag.substr(5), current().size);
                    known = s.has_value();
                    if (known) {
                        sizes.push_back(*s);
                    }
                } else {
                    known = false;
                }
                if (known) {
                    // Jumps to the '>' and the loop's ++i steps past it. For a tag that is not
                    // known, only the '<' is emitted below and the rest of it is read again as
                    // ordinary characters.
                    i = close;
                    continue;
                }
            }
        }
        out.push_back({text[i], current()});
    }
    return out;
}

// ---- Line breaking ---------------------------------------------------------------------------

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// The ranges are deliberately coarse blocks: besides ideographs they take in Hangul, kana, CJK
// punctuation and the full-width forms. The punctuation is held back by the two no-break sets,
// which CanBreakBetween consults first.
bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation and small kana never start a line; opening brackets never end one.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kSet = U"!),.:;?]}%\u00BB\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D"
                                                U"\u300F\u3011\u3015\u3017\u3019\u301B\u30FC\u3005\u3041\u3043\u3045"
                                                U"\u3047\u3049\u3063\u3083\u3085\u3087\u30A1\u30A3\u30A5\u30A7\u30A9"
                                                U"\u30C3\u30E3\u30E5\u30E7\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F"
                                                U"\uFF3D\uFF5D";
    return kSet.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kSet = U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016"
                                                U"\u3018\u301A\uFF08\uFF3B\uFF5B";
    return kSet.find(c) != std::u32string_view::npos;
}

// The order of the tests matters. A space after wins over all else, so in a run of spaces the only
// break is behind the last one; a space before then allows a break even ahead of closing
// punctuation. Without spaces, one CJK neighbour is enough, and "well-known" may break after its
// hyphen.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) {
        return false; // spaces stay on the line they end
    }
    if (IsSpace(before)) {
        return true;
    }
    if (NoBreakBefore(after) || NoBreakAfter(before)) {
        return false;
    }
    return IsCjk(before) || IsCjk(after) || before == U'-';
}

GlyphStyle ToGlyphStyle(const Style& s) {
    return s.bold ? (s.italic ? GlyphStyle::BoldItalic : GlyphStyle::Bold)
                  : (s.italic ? GlyphStyle::Italic : GlyphStyle::Regular);
}

int PixelSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

// A glyph of a shaped cluster: its face and index, and where it sits from the pen at its cluster's start.
struct GlyphRef {
    // Not owned. It may be a fallback rather than the face the layout was called with, so the
    // glyph index has meaning only together with it.
    FontFace* face;
    uint32_t index;
    float x;
    float y;
};

// A character with its cluster's advance and glyphs (both on the cluster's first character; zero for the rest).
struct Shaped {
    StyledChar sc;
    float advance = 0;
    // The cluster's glyphs are the range from firstGlyph to firstGlyph + glyphCount in Build's
    // shared glyph list, which requires that they be added one after another.
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
};

// Marks outside these blocks are not recognised here and go through the ordinary face lookup in
// Build.
bool IsCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// These characters get no face in Build and are never shaped; of the three only the tab has a
// width.
bool IsControl(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\t';
}

struct LineRange {
    size_t begin, end; // into the shaped characters, end exclusive, '\n' excluded
};

// Greedy breaking: a line ends at its last break opportunity before the first character that overflows, or at
// that character when the line has none.
void BreakParagraph(const std::vector<Shaped>& chars, size_t begin, size_t end, bool wrap, float maxWidth,
                    std::vector<LineRange>& lines) {
    size_t lineStart = begin, lastBreak = begin;
    float pen = 0;
    for (size_t i = begin; i < end;) {
        // Recorded before the overflow test, so that a break directly ahead of the overflowing
        // character can be used at once.
        if (i > lineStart && CanBreakBetween(chars[i - 1].sc.c, chars[i].sc.c)) {
            lastBreak = i;
        }
        // Spaces never overflow; they hang past the edge and the next visible character wraps.
        // Requiring i > lineStart leaves at least one character on every line, so a character
        // wider than maxWidth cannot loop forever. The 0.01 absorbs rounding in the summed
        // advances.
        if (wrap && i > lineStart && !IsSpace(chars[i].sc.c) && pen + chars[i].advance > maxWidth + 0.01f) {
            // With advances of 10 and maxWidth 35, "ab cd" overflows at 'c' (30 + 10), where
            // lastBreak is 3: the lines are [0, 3) and [3, 5). Without a break opportunity the cut
            // falls at i itself.
            const size_t cut = lastBreak > lineStart ? lastBreak : i;
            lines.push_back({lineStart, cut});
            // Goes back to the cut, since characters between it and i now belong to the new line
            // and must be measured again from pen 0.
            lineStart = lastBreak = i = cut;
            pen = 0;
            continue;
        }
        pen += chars[i].advance;
        ++i;
    }
    // Runs for an empty paragraph too, so a blank line between two newlines still takes up a line.
    lines.push_back({lineStart, end});
}

} // namespace

// Does all layout work for the public functions. The wrap argument decides about wrapping, not
// settings.wrap, so that callers can measure unbroken lines with otherwise equal settings.
TextBlock TextLayout::Build(FontFace& face, std::string_view text, const TextSettings& settings, bool wrap) {
    Style base;
    base.size = settings.fontSize;
    base.color = settings.color;
    const std::vector<StyledChar> styled = ParseRichText(Utf8::Decode(text), base, settings.richText);
    const size_t n = styled.size();

    // Which face draws each character: the layout's own, else a fallback that has it; a combining mark stays
    // with its base's face when that face has it.
    std::u32string codes;
    codes.reserve(n);
    std::vector<FontFace*> faceOf(n, nullptr);
    std::vector<char32_t> missing;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = styled[i].c;
        codes.push_back(c);
        if (IsControl(c)) {
            continue;
        }
        // Keeping a mark in its base's run lets the shaper position it on the base; in another
        // face it would be shaped alone. This holds for a chain of marks too, as each looks at the
        // character just before it.
        if (IsCombiningMark(c) && i > 0 && faceOf[i - 1] && faceOf[i - 1]->HasGlyph(c)) {
            faceOf[i] = faceOf[i - 1];
            continue;
        }
        if (face.HasGlyph(c)) {
            faceOf[i] = &face;
            continue;
        }
        // Lists each character the layout's own face lacks once, in order of appearance, even if a
        // fallback supplies it. A mark taken over from a fallback base never gets here.
        if (std::find(missing.begin(), missing.end(), c) == missing.end()) {
            missing.push_back(c);
        }
        FontFace* fallback = face.FallbackFor(c);
        // Without a fallback the character stays with the layout's own face, so it is still
        // shaped; a null face is reserved for control characters.
        faceOf[i] = fallback ? fallback : &face;
    }

    std::vector<Shaped> chars(n);
    std::vector<GlyphRef> glyphs;
    std::vector<ShapedGlyph> shaped;
    const uint32_t spaceIndex = face.GlyphIndex(U' ');
    for (size_t i = 0; i < n;) {
        chars[i].sc = styled[i];
        const int px = PixelSize(styled[i].style.size);
        const GlyphStyle gs = ToGlyphStyle(styled[i].style);
        if (!faceOf[i]) {
            if (styled[i].c == U'\t') {
                // A tab is a fixed four spaces wide in the current size and style, not a jump to a
                // tab stop. Newline and carriage return keep an advance of 0.
                chars[i].advance = 4 * face.GetGlyph(spaceIndex, px, gs).advance;
            }
            ++i;
            continue;
        }
        // A run: one face, size and synthetic style.
        size_t j = i + 1;
        // Colour is not compared, so kerning and ligatures survive a colour change within a word.
        // Colour is looked up per character at placement, and a ligature takes that of its
        // cluster's first character.
        while (j < n && faceOf[j] == faceOf[i] && PixelSize(styled[j].style.size) == px &&
               ToGlyphStyle(styled[j].style) == gs) {
            chars[j].sc = styled[j];
            ++j;
        }
        shaped.clear();
        // The shaper gets the whole text plus the run's range, and the clusters it returns are
        // used as indices into the whole text.
        faceOf[i]->Shape(codes, i, j - i, static_cast<float>(px), shaped);
        // Synthetic bold widens every glyph by its emboldening, as the rasterised glyphs are.
        const bool bold = gs == GlyphStyle::Bold || gs == GlyphStyle::BoldItalic;
        // The integer division cuts the widening to whole 64ths of a pixel: 36 px gives 96 / 64 =
        // 1.5, and 20 px gives 53 / 64, about 0.83.
        const float boldExtra = bold ? static_cast<float>(px * 64 / 24) / 64.0f : 0.0f;
        for (const ShapedGlyph& g : shaped) {
            // Keeps every glyph on a character of its own run, whatever cluster the shaper
            // reports.
            const size_t ci = std::clamp<size_t>(g.cluster, i, j - 1);
            Shaped& ch = chars[ci];
            if (ch.glyphCount == 0) {
                ch.firstGlyph = static_cast<uint32_t>(glyphs.size());
            }
            // Until the cluster is complete, ch.advance serves as the pen inside it, so the glyph
            // must be stored before its own advance is added.
            glyphs.push_back({faceOf[i], g.index, ch.advance + g.offsetX, g.offsetY});
            ++ch.glyphCount;
            ch.advance += g.advance + boldExtra;
        }
        i = j;
    }

    std::vector<LineRange> ranges;
    // One pass per paragraph. "a\n" gives two, the second empty, because start = 2 equals the
    // length and is still handled before the loop ends.
    for (size_t start = 0;;) {
        size_t stop = start;
        while (stop < chars.size() && chars[stop].sc.c != U'\n') {
            ++stop;
        }
        size_t end = stop;
        // Drops the carriage return of a CRLF pair, and also one that ends the text.
        if (end > start && chars[end - 1].sc.c == U'\r') {
            --end;
        }
        // Empty text gives no line at all, and so a height of 0, unlike an empty paragraph within
        // a text.
        if (!(start == 0 && stop == chars.size() && chars.empty())) {
            BreakParagraph(chars, start, end, wrap, settings.rect.width, ranges);
        }
        if (stop >= chars.size()) {
            break;
        }
        start = stop + 1;
    }

    TextBlock block;
    block.missing_ = std::move(missing);
    const bool outlined = settings.outlineWidth > 0 && settings.outlineColor.a > 0;
    if (outlined) {
        block.outlineColor_ = settings.outlineColor;
    }
    if (settings.shadowColor.a > 0) {
        block.shadowColor_ = settings.shadowColor;
        block.shadowOffset_ = settings.shadowOffset;
    }
    // Line heights and ascents come from the largest size on each line (the base size on an empty one).
    struct LineMetrics {
        float width, ascent, descent, height;
    };
    std::vector<LineMetrics> metrics;
    float maxWidth = 0;
    for (const LineRange& r : ranges) {
        float width = 0, pen = 0, largest = 0;
        for (size_t i = r.begin; i < r.end; ++i) {
            pen += chars[i].advance;
            // The width ends at the last visible character, so trailing spaces do not shift
            // centred or right-aligned lines. Leading spaces do count.
            if (!IsSpace(chars[i].sc.c)) {
                width = pen;
            }
            // Spaces take part here, so a space in a larger size raises its line.
            largest = std::max(largest, chars[i].sc.style.size);
        }
        // Metrics come from the layout's own face even where a fallback draws the characters, so a
        // fallback glyph does not change the line spacing.
        const FontMetrics fm = face.Metrics(PixelSize(largest > 0 ? largest : settings.fontSize));
        metrics.push_back({width, fm.ascender, -fm.descender, fm.lineHeight});
        maxWidth = std::max(maxWidth, width);
    }
    float height = 0;
    for (size_t i = 0; i < metrics.size(); ++i) {
        // The first line adds only its ascent and later ones a full baseline step. With ascent 30,
        // line height 40, spacing 1 and descent 10, three lines are 30 + 40 + 40 + 10 = 120 high.
        height += i == 0 ? metrics[i].ascent : metrics[i].height * settings.lineSpacing;
    }
    if (!metrics.empty()) {
        height += metrics.back().descent;
    }
    block.size_ = {maxWidth, height};

    const Rect& rect = settings.rect;
    // y points up, so lines start at the rectangle's upper edge and the baseline is lowered from
    // there. A block higher than the rectangle is not clipped here; it runs over the edge.
    float top = rect.yMax();
    if (settings.vertical == VerticalAlignment::Middle) {
        top = rect.center().y + height / 2;
    } else if (settings.vertical == VerticalAlignment::Bottom) {
        top = rect.yMin() + height;
    }
    float baseline = top;
    for (size_t li = 0; li < ranges.size(); ++li) {
        const LineRange& r = ranges[li];
        const LineMetrics& m = metrics[li];
        // This must mirror the height sum above, or middle and bottom alignment would be off. The
        // baseline stays unrounded and only y is rounded, so rounding errors do not add up over
        // the lines.
        baseline -= li == 0 ? m.ascent : m.height * settings.lineSpacing;
        float x = rect.xMin();
        if (settings.horizontal == HorizontalAlignment::Center) {
            x = rect.xMin() + (rect.width - m.width) / 2;
        } else if (settings.horizontal == HorizontalAlignment::Right) {
            x = rect.xMax() - m.width;
        }
        // Whole pixels keep glyph bitmaps on the pixel grid, so they stay sharp.
        x = std::floor(x + 0.5f);
        const float y = std::floor(baseline + 0.5f);
        TextLine line;
        line.width = m.width;
        line.x = x;
        line.baseline = y;
        line.height = m.height;
        std::u32string visible;
        float pen = 0;
        for (size_t i = r.begin; i < r.end; ++i) {
            const Shaped& ch = chars[i];
            visible.push_back(ch.sc.c);
            const int px = PixelSize(ch.sc.style.size);
            const GlyphStyle gs = ToGlyphStyle(ch.sc.style);
            // Glyphs of spaces are skipped, but their advance is still added to the pen below.
            for (uint32_t k = ch.firstGlyph; k < ch.firstGlyph + ch.glyphCount && !IsSpace(ch.sc.c); ++k) {
                const GlyphRef& ref = glyphs[k];
                const Glyph& g = ref.face->GetGlyph(ref.index, px, gs);
                // A negative page means there is no bitmap to draw; the pen still moves by the
                // character's advance.
                if (g.page < 0) {
                    continue;
                }
                PlacedGlyph pg;
                // Only the address is kept, so the atlas pages must outlive the text block.
                pg.page = &ref.face->Atlas(px).Page(g.page);
                pg.source = g.rect;
                // This is the bitmap's lower-left corner. The pen keeps its fraction and each
                // glyph is rounded by itself, so errors do not build up along the line. With
                // baseline 100, top 20 and height 24, the corner is at y = 96.
                pg.position = {std::floor(x + pen + ref.x + 0.5f) + g.left,
                               y + std::floor(ref.y + 0.5f) + g.top - g.rect.height};
                pg.color = ch.sc.style.color;
                pg.character = ch.sc.c;
                if (outlined) {
                    const Glyph& o = ref.face->GetOutlineGlyph(ref.index, px, gs, settings.outlineWidth);
                    if (o.page >= 0) {
                        pg.outlinePage = &ref.face->Atlas(px).Page(o.page);
                        pg.outlineSource = o.rect;
                        // Takes the glyph's own bearings off again to get back to its origin, then
                        // applies those of the outline bitmap, which has its own size. From x = 50
                        // with left 2 the origin is 48, and an outline left of -1 gives 47.
                        pg.outlinePosition = {pg.position.x - g.left + o.left,
                                              pg.position.y + g.rect.height - g.top + o.top - o.rect.height};
                    }
                }
                block.glyphs_.push_back(pg);
            }
            pen += ch.advance;
        }
        while (!visible.empty() && IsSpace(visible.back())) {
            visible.pop_back();
        }
        line.text = Utf8::Encode(visible);
        block.lines_.push_back(std::move(line));
    }
    return block;
}

TextBlock TextLayout::Layout(FontFace& face, std::string_view text, const TextSettings& settings) {
    return Build(face, text, settings, settings.wrap);
}

// Width is always measured on unbroken lines, so it can exceed the rectangle's width; with
// wrapping on, the height comes from a second layout.
Vector2 TextLayout::PreferredSize(FontFace& face, std::string_view text, const TextSettings& settings) {
    const float width = Build(face, text, settings, false).Size().x;
    const float height =
        settings.wrap ? Build(face, text, settings, true).Size().y : Build(face, text, settings, false).Size().y;
    return {width, height};
}

// Each size tried costs a full layout, hence the proportional first guess. It always measures
// unbroken lines, whatever settings.wrap says, and returns minSize without a fit if nothing larger
// fits.
float TextLayout::FittedFontSize(FontFace& face, std::string_view text, const TextSettings& settings, float minSize) {
    const float top = settings.fontSize;
    minSize = std::clamp(minSize, 1.0f, top);
    TextSettings trial = settings;
    auto fits = [&](float size) {
        trial.fontSize = size;
        const Vector2 s = Build(face, text, trial, false).Size();
        return s.x <= settings.rect.width + 0.01f && s.y <= settings.rect.height + 0.01f;
    };
    if (fits(top)) {
        return top;
    }
    // Widths and heights grow about linearly with the size: start from the proportional guess, then step down
    // in whole pixels (sizes rasterise at whole pixels) until it fits.
    trial.fontSize = top;
    const Vector2 full = Build(face, text, trial, false).Size();
    float guess = top;
    // Guards the divisions below: text without visible characters has a width of 0.
    if (full.x > 0 && full.y > 0) {
        guess = top * std::min(settings.rect.width / full.x, settings.rect.height / full.y);
    }
    // For example, text 500 wide at size 40 in a rectangle 300 wide gives a guess of 40 * 300 /
    // 500 = 24.
    float size = std::clamp(std::floor(guess), minSize, top);
    if (size < top && !fits(size)) {
        // The guess can be too large because sizes set by tags in plain numbers do not shrink with
        // the font size, and because glyph sizes are rounded.
        while (size > minSize && !fits(size)) {
            size = std::max(minSize, size - 1);
        }
        return size;
    }
    // The guess fits: a pixel more may too.
    while (size + 1 <= top && fits(size + 1)) {
        size += 1;
    }
    return size;
}

std::string TextLayout::PlainText(std::string_view text) {
    std::u32string out;
    // The default style has size 0, which does no harm: whether a tag is accepted does not depend
    // on the base size, and the styles are thrown away.
    for (const StyledChar& sc : ParseRichText(Utf8::Decode(text), Style{}, true)) {
        out.push_back(sc.c);
    }
    return Utf8::Encode(out);
}

// Draws in three passes over all glyphs, so that no shadow or outline covers the fill of a
// neighbouring glyph. The tint multiplies each pass's colour.
void TextBlock::Draw(Rasterizer& rasterizer, const Affine2D& transform, Color tint) const {
    if (shadowColor_.a > 0) {
        // The offset is applied inside the transform, so the shadow turns and scales along with
        // the text.
        const Affine2D shadow = transform * Affine2D::Translation(shadowOffset_);
        for (const PlacedGlyph& g : glyphs_) {
            // The outline mask takes the place of the glyph's own mask here, so an outlined glyph
            // casts one shadow of its full shape.
            if (g.outlinePage) {
                rasterizer.DrawMask(*g.outlinePage, g.outlineSource, shadow * Affine2D::Translation(g.outlinePosition),
                                    shadowColor_ * tint);
            } else {
                rasterizer.DrawMask(*g.page, g.source, shadow * Affine2D::Translation(g.position), shadowColor_ * tint);
            }
        }
    }
    if (outlineColor_.a > 0) {
        for (const PlacedGlyph& g : glyphs_) {
            if (g.outlinePage) {
                rasterizer.DrawMask(*g.outlinePage, g.outlineSource,
                                    transform * Affine2D::Translation(g.outlinePosition), outlineColor_ * tint);
            }
        }
    }
    for (const PlacedGlyph& g : glyphs_) {
        // The page needs no null check, since Build adds a glyph only after setting it.
        rasterizer.DrawMask(*g.page, g.source, transform * Affine2D::Translation(g.position), g.color * tint);
    }
}

} // namespace engine
