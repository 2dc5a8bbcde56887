#pragma once
#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A value in a range. Setting the value clamps it to the range (and rounds it for whole numbers); reading
/// gives the stored, clamped value. The value-changed list runs when the stored value changes.
class Slider : public Selectable {
public:
    float MinValue() const { return min_; }
    /// Changing the range clamps the value into it (raising the change when it moves).
    void SetMinValue(float value);
    float MaxValue() const { return max_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The value as a fraction of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    CallbackList<float>& OnValueChanged() { return onValueChanged_; }

private:
    void Set(float value, bool notify);

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    CallbackList<float> onValueChanged_;
};

} // namespace engine
