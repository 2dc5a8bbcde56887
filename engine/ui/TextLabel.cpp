#include "engine/ui/TextLabel.h"

#include <limits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

std::string TextLabel::VisibleText() const {
    return richText_ ? TextMetrics::StripTags(text_) : text_;
}

float TextLabel::PreferredWidth() const {
    return TextMetrics::Current().Measure(*this, std::numeric_limits<float>::infinity()).x;
}

float TextLabel::PreferredHeight() const {
    float width = std::numeric_limits<float>::infinity();
    if (wrapping_) {
        if (RectTransform* rt = GetRectTransform()) {
            width = rt->GetRect().width;
        }
    }
    return TextMetrics::Current().Measure(*this, width).y;
}

} // namespace engine
