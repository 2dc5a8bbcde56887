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
    void SetText(std::string text) { if (text != text_) MarkVisualChange(); text_ = std::move(text); }
    /// Name of the font asset; empty means the default font.
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string name) { fontName_ = std::move(name); MarkVisualChange(); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; MarkVisualChange(); }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; MarkVisualChange(); }
    /// Whether lines break at the rectangle's width.
    bool Wrapping() const { return wrapping_; }
    void SetWrapping(bool wrapping) { wrapping_ = wrapping; MarkVisualChange(); }
    /// Whether markup tags such as <b> or <color=#fff> are read as style rather than shown.
    bool RichText() const { return richText_; }
    void SetRichText(bool richText) { richText_ = richText; MarkVisualChange(); }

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
};

} // namespace engine
