/*
 * Turns a slider's normalised value into the filled part of a rectangle, looking the slider up on
 * each call, so a changed link or value shows at the next one.
 */
#include "engine/render/SliderFill.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace engine {

Slider* SliderFill::GetSlider() const {
    if (Slider* s = slider_.Get()) {
        return s;
    }
    return GetComponentInParent<Slider>();
}

Rect SliderFill::FilledRect(Rect rect) const {
    const Slider* slider = GetSlider();
    if (!slider) {
        return rect;
    }
    const float f = Mathf::Clamp01(slider->NormalizedValue());
    switch (direction_) {
    case Direction::LeftToRight:
        return {rect.x, rect.y, rect.width * f, rect.height};
    case Direction::RightToLeft:
        // The right edge stays put: x 10, width 100 and f 0.25 give x 85, width 25.
        return {rect.xMax() - rect.width * f, rect.y, rect.width * f, rect.height};
    case Direction::BottomToTop:
        return {rect.x, rect.y, rect.width, rect.height * f};
    case Direction::TopToBottom:
        return {rect.x, rect.yMax() - rect.height * f, rect.width, rect.height * f};
    }
    return rect;
}

} // namespace engine
