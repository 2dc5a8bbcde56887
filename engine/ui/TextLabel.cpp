/*
 * Sanitises label styling and answers layout's size queries by handing the label to the current
 * TextMetrics.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

void TextLabel::SetOutline(float width, Color color) {
    // Non-finite widths mean no outline; max alone would let NaN through.
    outlineWidth_ = std::isfinite(width) ? std::max(width, 0.0f) : 0.0f;
    outlineColor_ = color;
    MarkVisualChange();
}

void TextLabel::SetShadow(Vector2 offset, Color color) {
    shadowOffset_ = offset;
    shadowColor_ = color;
    MarkVisualChange();
}

std::string TextLabel::VisibleText() const {
    return richText_ ? TextMetrics::StripTags(text_) : text_;
}

float TextLabel::PreferredWidth() const {
    return TextMetrics::Current().Measure(*this, std::numeric_limits<float>::infinity()).x;
}

float TextLabel::PreferredHeight() const {
    // Infinite width means no wrapping. With wrapping on, the height depends on the rectangle's
    // current width, so that must be settled first.
    float width = std::numeric_limits<float>::infinity();
    if (wrapping_) {
        if (RectTransform* rt = GetRectTransform()) {
            width = rt->GetRect().width;
        }
    }
    return TextMetrics::Current().Measure(*this, width).y;
}

} // namespace engine
