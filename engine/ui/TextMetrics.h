#pragma once
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Engine.h"

namespace engine {

class TextLabel;

/// Measures text for layout. Until the text renderer installs glyph metrics, an estimate stands in:
/// each character is half the font size wide (East Asian wide characters a whole font size), a line is
/// 1.2 font sizes high, and markup tags take no room.
class TextMetrics : public EngineService {
public:
    static constexpr float kLineHeight = 1.2f;

    /// Size of the label's visible text laid out in lines no wider than `maxWidth` (breaking between words;
    /// a word longer than a line stays whole).
    using MeasureFunction = std::function<Vector2(const TextLabel& label, float maxWidth)>;

    explicit TextMetrics(Engine& engine);
    static TextMetrics& Current() { return Engine::Current().GetService<TextMetrics>(); }

    /// Replaces the estimate; an empty function puts it back.
    void SetMeasureFunction(MeasureFunction fn) { measure_ = std::move(fn); }
    Vector2 Measure(const TextLabel& label, float maxWidth) const;

    static Vector2 Estimate(const TextLabel& label, float maxWidth);
    /// `text` without markup tags: every `<...>` that holds no other `<`.
    static std::string StripTags(const std::string& text);

private:
    MeasureFunction measure_;
};

} // namespace engine
