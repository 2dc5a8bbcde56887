#pragma once
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/render/TextBlock.h"

namespace engine {

class FontFace;

/// How a text is laid out. Sizes are in pixels.
struct TextSettings {
    float fontSize = 36;
    Color color = Color::white();
    /// Layout rectangle in pixels (lower-left origin).
    Rect rect{0, 0, 1000, 1000};
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    /// Wraps at word boundaries (and between CJK characters) to the rectangle's width.
    bool wrap = true;
    /// Baseline distance as a multiple of the face's line height.
    float lineSpacing = 1;
    /// Reads the tags <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N>, <size=N%> and their
    /// closing forms; they are not drawn. An unknown or malformed tag is drawn as text.
    bool richText = true;
    /// Outline radius in pixels around every glyph (0: none), from the glyph's coverage dilated.
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    /// Drop shadow: the glyphs (with their outline) moved by the offset in pixels (y up); alpha 0: none.
    Vector2 shadowOffset;
    Color shadowColor = Color::clear();
};

/// Lays out UTF-8 text with one face: shaped through HarfBuzz (kerning, marks, script rules), characters the face
/// lacks drawn from a fallback Noto face.
class TextLayout {
public:
    static TextBlock Layout(FontFace& face, std::string_view text, const TextSettings& settings);
    /// Width of the text without wrapping, and its height wrapped at the settings' width.
    static Vector2 PreferredSize(FontFace& face, std::string_view text, const TextSettings& settings);
    /// The largest font size from `settings.fontSize` down to `minSize` at which the text fits the settings'
    /// rectangle on unbroken lines; `minSize` when none does (the text then wraps there, when wrapping is on).
    static float FittedFontSize(FontFace& face, std::string_view text, const TextSettings& settings, float minSize);
    /// The text with its rich-text tags taken out.
    static std::string PlainText(std::string_view text);

private:
    static TextBlock Build(FontFace& face, std::string_view text, const TextSettings& settings, bool wrap);
};

} // namespace engine
