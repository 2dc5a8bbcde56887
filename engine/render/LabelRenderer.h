#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/render/Affine2D.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextBlock.h"

namespace engine {

class FontFace;
class Rasterizer;
class TextLabel;

/// Text labels with real glyphs: picks each label's face by its font name, lays labels out (kept until the
/// label's text or look changes) and draws them. Made, it becomes the text measure of the UI layouts, so
/// preferred sizes follow the real glyph widths.
///
/// Font names: a font asset registered under the name wins; otherwise "Font_KO" is the Korean face of Noto Sans
/// CJK, "Font_ZH" its Simplified Chinese face, and "Font_EN", "Font_VI", "Font_RU", "Font_BR" and any other name
/// (the empty default too) are Noto Sans.
class LabelRenderer : public EngineService {
public:
    explicit LabelRenderer(Engine& engine);
    ~LabelRenderer() override;
    static LabelRenderer& Current() { return Engine::Current().GetService<LabelRenderer>(); }

    /// The installed family and language a built-in font name stands for.
    static FontLibrary::FamilyRequest FamilyForFontName(std::string_view fontName);
    /// The face a label with this font name uses; throws IOException when none is installed.
    FontFace& FaceFor(std::string_view fontName);
    /// Whether FaceFor has opened that font name's face already.
    bool HasFace(std::string_view fontName) const { return faces_.find(fontName) != faces_.end(); }

    /// The label's visible text laid out in its rectangle, at `pixelScale` target pixels per canvas unit (kept
    /// for the next call with the same inputs). Layout units are canvas units times the scale in use, which is
    /// `pixelScale` rounded to a quarter (1 stays exact, and a label being scaled does not fill the atlases with
    /// a size per frame).
    const TextBlock& Layout(const TextLabel& label, float pixelScale = 1);
    /// A number that changes whenever the label's layout at this scale is made again (its text or look changed).
    uint64_t LayoutSerial(const TextLabel& label, float pixelScale = 1);
    /// The font size the label is drawn at (canvas units): its own, or the auto-sized one that fits.
    float DrawnFontSize(const TextLabel& label);
    /// The scale Layout lays out at for a requested one.
    static float LayoutScale(float pixelScale);
    /// Draws the label; `rectToTarget` maps the label's local coordinates (relative to its pivot) to target
    /// pixels. Its colour's alpha times `alpha` is the opacity.
    void Draw(const TextLabel& label, Rasterizer& rasterizer, const Affine2D& rectToTarget, float alpha);
    /// Size in canvas units of the label's text in lines no wider than `maxWidth` (infinite: no wrapping).
    Vector2 Measure(const TextLabel& label, float maxWidth);

    /// Forgets layouts not used for a while; the scene renderer calls it once per frame.
    void Prune();

private:
    struct LayoutKey {
        std::string text;
        std::string font;
        float fontSize = 0;
        float scale = 0;
        Rect rect;
        int alignment = 0;
        bool wrap = false;
        bool rich = false;
        float r = 0, g = 0, b = 0;
        float outlineWidth = 0;
        Color outlineColor;
        Vector2 shadowOffset;
        Color shadowColor;
        float minSize = 0; // 0: no auto-size
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    struct CachedLayout {
        LayoutKey key;
        TextBlock block;
        float drawnSize = 0;
        uint64_t serial = 0;
        int64_t lastUsed = 0;
        bool filled = false;
    };
    struct MeasureKey {
        std::string text;
        std::string font;
        float fontSize;
        float maxWidth;
        bool wrap;
        bool rich;
        friend auto operator<=>(const MeasureKey&, const MeasureKey&) = default;
    };
    struct State;

    Engine& engine_;
    std::shared_ptr<State> state_;
    std::map<std::string, FontFace*, std::less<>> faces_;
    std::unordered_map<uint64_t, CachedLayout> layouts_;
    std::map<MeasureKey, Vector2> measures_;
    int64_t lastPrune_ = 0;
    uint64_t layoutsMade_ = 0;
};

} // namespace engine
