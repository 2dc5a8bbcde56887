/*
 * Keeps a number within two limits; the value, limit and whole-number setters all end in Set,
 * which stores the result and notifies only on a real change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"

namespace engine {

void Slider::Set(float value, bool notify) {
    // The limits may be given in reverse order, so they are sorted before clamping.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float v = Mathf::Clamp(value, lo, hi);
    if (wholeNumbers_) {
        v = Mathf::Round(v);
    }
    if (v == value_) {
        return;
    }
    value_ = v;
    if (notify) {
        onValueChanged_.Invoke(v);
    }
}

void Slider::SetMinValue(float value) {
    if (value == min_) {
        return;
    }
    min_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (value == max_) {
        return;
    }
    max_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) {
        return;
    }
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    return max_ == min_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
    // With whole numbers on 0..10, a fraction of 0.52 stores 5 and reads back as 0.5.
    SetValue(Mathf::Lerp(min_, max_, fraction));
}

} // namespace engine
