/*
 * Turns labels into laid-out text blocks, draws them, and answers text size queries from the UI.
 * Drawing and the serial and size queries all go through Layout, which keeps one entry per label
 * and rebuilds it when any input in its key differs. Measure has its own cache, keyed by text and
 * style instead of by label. Both obtain faces from FaceFor, which remembers each font name it has
 * resolved. Layout entries are dropped by age in Prune, measured sizes all at once when their map
 * is full.
 */
#include "engine/render/LabelRenderer.h"

#include <cmath>
#include <limits>

#include "engine/base/Exception.h"
#include "engine/base/Log.h"
#include "engine/render/FontAsset.h"
#include "engine/render/FontFace.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

// Serves both as the pause between prunes and as the age an entry must exceed, so an unused layout
// can outlive 120 frames by nearly as many again.
constexpr int64_t kKeepFrames = 120;
constexpr size_t kMeasureCacheLimit = 4096;
// Stands in for "no width limit" in layout rectangles.
constexpr float kUnbounded = 1e7f;

// Index 5 with generation 2 gives 0x0000000500000002, so labels that share an index but differ in
// generation never share a layout.
uint64_t KeyOf(const TextLabel& label) {
    const ObjectId id = label.Id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

HorizontalAlignment Horizontal(Alignment a) {
    const float f = HorizontalFraction(a);
    return f == 0 ? HorizontalAlignment::Left : f == 1 ? HorizontalAlignment::Right : HorizontalAlignment::Center;
}

VerticalAlignment Vertical(Alignment a) {
    const float f = FractionFromTop(a);
    return f == 0 ? VerticalAlignment::Top : f == 1 ? VerticalAlignment::Bottom : VerticalAlignment::Middle;
}

} // namespace

// Shared between the renderer and the measure function, which may be called after the renderer is
// gone; a null owner marks that.
struct LabelRenderer::State {
    LabelRenderer* owner = nullptr;
};

LabelRenderer::LabelRenderer(Engine& engine) : engine_(engine), state_(std::make_shared<State>()) {
    state_->owner = this;
    std::weak_ptr<State> weak = state_;
    engine.GetService<TextMetrics>().SetMeasureFunction([weak](const TextLabel& label, float maxWidth) {
        std::shared_ptr<State> state = weak.lock();
        if (!state || !state->owner) {
            return TextMetrics::Estimate(label, maxWidth);
        }
        return state->owner->Measure(label, maxWidth);
    });
}

LabelRenderer::~LabelRenderer() {
    // The measure function holds only a weak handle: from here on it answers with the estimate.
    state_->owner = nullptr;
}

FontLibrary::FamilyRequest LabelRenderer::FamilyForFontName(std::string_view fontName) {
    if (fontName == "Font_KO") {
        return FontLibrary::FamilyForLanguage("ko");
    }
    if (fontName == "Font_ZH") {
        return FontLibrary::FamilyForLanguage("zh");
    }
    if (fontName == "Font_VI") {
        return FontLibrary::FamilyForLanguage("vi");
    }
    if (fontName == "Font_RU") {
        return FontLibrary::FamilyForLanguage("ru");
    }
    if (fontName == "Font_BR") {
        return FontLibrary::FamilyForLanguage("pt-BR");
    }
    return FontLibrary::FamilyForLanguage("en");
}

// A name that cannot be resolved throws before it is stored, so the next call searches again. The
// map holds plain pointers and frees no face.
FontFace& LabelRenderer::FaceFor(std::string_view fontName) {
    if (auto it = faces_.find(fontName); it != faces_.end()) {
        return *it->second;
    }
    FontLibrary& fonts = engine_.GetService<FontLibrary>();
    FontFace* face = nullptr;
    if (!fontName.empty()) {
        if (const FontAsset* asset = engine_.LoadAsset<FontAsset>(fontName)) {
            face = &fonts.Open(*asset);
        }
    }
    if (!face) {
        const FontLibrary::FamilyRequest request = FamilyForFontName(fontName);
        std::optional<FontLocation> location = fonts.Find(request.family, request.language);
        if (!location) {
            throw IOException("Font '" + std::string(fontName) + "': no installed family '" + request.family + "'");
        }
        face = &fonts.Open(*location);
    }
    faces_.emplace(std::string(fontName), face);
    return *face;
}

float LabelRenderer::LayoutScale(float pixelScale) {
    // Written as a negated comparison so that NaN also ends up at scale 1.
    if (!(pixelScale > 0) || !std::isfinite(pixelScale)) {
        return 1;
    }
    // 1.1 becomes 1 and 1.13 becomes 1.25. The lower bound matters for small values: 0.05 would
    // round to 0, and callers divide by the result.
    return std::max(0.25f, std::round(pixelScale * 4) / 4);
}

// The returned reference points into the label's cache entry. It holds until that label is laid
// out with other inputs or its entry is pruned; adding other labels does not move it.
const TextBlock& LabelRenderer::Layout(const TextLabel& label, float pixelScale) {
    const float scale = LayoutScale(pixelScale);
    LayoutKey key;
    key.text = label.GetText();
    key.font = label.FontName();
    key.fontSize = label.FontSize();
    key.scale = scale;
    if (const RectTransform* rt = label.GetRectTransform()) {
        key.rect = rt->GetRect();
    }
    key.alignment = static_cast<int>(label.GetAlignment());
    key.wrap = label.Wrapping();
    key.rich = label.RichText();
    // Alpha stays out of the key and is applied in Draw, so fading a label does not lay it out
    // again.
    const Color c = label.GetColor();
    key.r = c.r, key.g = c.g, key.b = c.b;
    key.outlineWidth = label.OutlineWidth();
    key.outlineColor = label.OutlineColor();
    key.shadowOffset = label.ShadowOffset();
    key.shadowColor = label.ShadowColor();
    key.minSize = label.AutoSize() ? std::max(label.MinFontSize(), 1.0f) : 0.0f;

    // There is a single entry per label, so asking for the same label at two scales in turn
    // rebuilds it each time. If finding the face throws, the entry keeps its old key and the next
    // call tries again.
    CachedLayout& entry = layouts_[KeyOf(label)];
    entry.lastUsed = engine_.FrameCount();
    if (entry.filled && entry.key == key) {
        return entry.block;
    }
    TextSettings settings;
    settings.fontSize = key.fontSize * scale;
    settings.color = Color(c.r, c.g, c.b, 1);
    settings.rect = {key.rect.x * scale, key.rect.y * scale, key.rect.width * scale, key.rect.height * scale};
    settings.horizontal = Horizontal(label.GetAlignment());
    settings.vertical = Vertical(label.GetAlignment());
    settings.wrap = key.wrap;
    settings.richText = key.rich;
    settings.outlineWidth = key.outlineWidth * scale;
    settings.outlineColor = key.outlineColor;
    settings.shadowOffset = key.shadowOffset * scale;
    settings.shadowColor = key.shadowColor;
    FontFace& face = FaceFor(key.font);
    if (key.minSize > 0) {
        settings.fontSize = TextLayout::FittedFontSize(face, key.text, settings, key.minSize * scale);
    }
    // Converted back to canvas units: a size fitted to 44 at scale 2 is reported as 22.
    entry.drawnSize = settings.fontSize / scale;
    entry.block = TextLayout::Layout(face, key.text, settings);
    // The key is moved only now because the layout above still reads its text.
    entry.key = std::move(key);
    entry.filled = true;
    entry.serial = ++layoutsMade_;
    return entry.block;
}

uint64_t LabelRenderer::LayoutSerial(const TextLabel& label, float pixelScale) {
    // Brings the entry up to date first, so the lookup below finds it filled.
    Layout(label, pixelScale);
    return layouts_[KeyOf(label)].serial;
}

float LabelRenderer::DrawnFontSize(const TextLabel& label) {
    Layout(label, 1);
    return layouts_[KeyOf(label)].drawnSize;
}

void LabelRenderer::Draw(const TextLabel& label, Rasterizer& rasterizer, const Affine2D& rectToTarget, float alpha) {
    // Length of the transformed x axis, which gives the horizontal scale whatever the rotation.
    const float pixelScale = std::sqrt(rectToTarget.m00 * rectToTarget.m00 + rectToTarget.m10 * rectToTarget.m10);
    const float scale = LayoutScale(pixelScale);
    // Done before the opacity test, so a fully transparent label still counts as used and keeps
    // its layout.
    const TextBlock& block = Layout(label, pixelScale);
    const float opacity = label.GetColor().a * alpha;
    if (opacity <= 0) {
        return;
    }
    // Undoes the layout scale: at a pixel scale of 1.6 the text is laid out at 1.5 and stretched
    // by about 1.07. The tint is white because the block already carries the label's colour.
    block.Draw(rasterizer, rectToTarget * Affine2D::Scale(1 / scale, 1 / scale), Color(1, 1, 1, opacity));
}

Vector2 LabelRenderer::Measure(const TextLabel& label, float maxWidth) {
    const bool bounded = std::isfinite(maxWidth);
    // Unbounded widths are stored as -1 with wrapping off, so they share one entry whether or not
    // the label wraps. It also keeps NaN out of the ordered key.
    MeasureKey key{
        label.GetText(), label.FontName(), label.FontSize(), bounded ? maxWidth : -1, label.Wrapping() && bounded,
        label.RichText()};
    if (auto it = measures_.find(key); it != measures_.end()) {
        return it->second;
    }
    Vector2 size;
    try {
        TextSettings settings;
        settings.fontSize = key.fontSize;
        settings.rect = {0, 0, bounded ? std::max(maxWidth, 0.0f) : kUnbounded, kUnbounded};
        settings.wrap = key.wrap;
        settings.richText = key.rich;
        // Empty text measures as zero without opening a face, so it cannot fail on a missing font.
        size = key.text.empty() ? Vector2{} : TextLayout::Layout(FaceFor(key.font), key.text, settings).Size();
    } catch (const IOException& e) {
        Log::Warning(std::string("Text measure falls back to the estimate: ") + e.what());
        // The estimate is returned without being cached, so real glyph widths are used as soon as
        // the face can be opened.
        return TextMetrics::Estimate(label, maxWidth);
    }
    if (measures_.size() >= kMeasureCacheLimit) {
        measures_.clear();
    }
    measures_.emplace(std::move(key), size);
    return size;
}

void LabelRenderer::Prune() {
    const int64_t now = engine_.FrameCount();
    if (now - lastPrune_ < kKeepFrames) {
        return;
    }
    lastPrune_ = now;
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        // erase returns the following iterator, so the loop continues correctly after a removal.
        it = now - it->second.lastUsed > kKeepFrames ? layouts_.erase(it) : std::next(it);
    }
}

} // namespace engine
