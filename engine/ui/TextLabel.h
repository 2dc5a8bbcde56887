#pragma once
#include <string>

#include "engine/core/VisualChange.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPreferredSize.h"

namespace engine {

/// A text drawn into its rectangle. Sizes are canvas units; the preferred size comes from TextMetrics.
class TextLabel : public Graphic, public IPreferredSize {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) {
        if (text != text_) {
            text_ = std::move(text);
            SetLayoutDirty();
        }
    }
    /// Name of the font asset; empty means the default font.
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string name) {
        fontName_ = std::move(name);
        SetLayoutDirty();
    }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) {
        fontSize_ = size;
        SetLayoutDirty();
    }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) {
        alignment_ = alignment;
        MarkVisualChange();
    }
    /// Whether lines break at the rectangle's width.
    bool Wrapping() const { return wrapping_; }
    void SetWrapping(bool wrapping) {
        wrapping_ = wrapping;
        SetLayoutDirty();
    }
    /// Whether markup tags such as <b> or <color=#fff> are read as style rather than shown.
    bool RichText() const { return richText_; }
    void SetRichText(bool richText) {
        richText_ = richText;
        SetLayoutDirty();
    }

    /// Outline around every glyph, `width` canvas units wide (0: none), drawn under the text.
    float OutlineWidth() const { return outlineWidth_; }
    Color OutlineColor() const { return outlineColor_; }
    void SetOutline(float width, Color color);
    /// Drop shadow: the text (with its outline) again in `color`, moved by `offset` canvas units (y up),
    /// drawn under everything else. A colour of zero alpha draws none.
    Vector2 ShadowOffset() const { return shadowOffset_; }
    Color ShadowColor() const { return shadowColor_; }
    void SetShadow(Vector2 offset, Color color);
    /// Auto-size: when the text does not fit its rectangle at the font size, it shrinks (on unbroken lines)
    /// down to the minimum size; when it still does not fit, it wraps at the minimum size (if wrapping is on).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) {
        autoSize_ = on;
        MarkVisualChange();
    }
    float MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(float size) {
        minFontSize_ = size;
        MarkVisualChange();
    }

    /// The characters that show: the text without its markup tags when rich text is on.
    std::string VisibleText() const;
    /// Width of the text on one line per hard line break.
    float PreferredWidth() const override;
    /// Height of the text, wrapped at the rectangle's width when wrapping is on.
    float PreferredHeight() const override;

private:
    std::string text_;
    std::string fontName_;
    float fontSize_ = 36.0f;
    Alignment alignment_ = Alignment::TopLeft;
    bool wrapping_ = true;
    bool richText_ = true;
    float outlineWidth_ = 0;
    Color outlineColor_ = Color::black();
    Vector2 shadowOffset_;
    Color shadowColor_ = Color::clear();
    bool autoSize_ = false;
    float minFontSize_ = 10;
};

} // namespace engine
