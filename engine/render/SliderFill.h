#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace engine {

/// Shows a slider's value on the graphic of its object (the slider's fill): the graphic is drawn into the part
/// of its rectangle that the value fills, stretched to it. Without a slider set, the nearest one above is used;
/// without any, the whole rectangle is drawn.
class SliderFill : public Behaviour {
public:
    enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider* GetSlider() const;
    void SetSlider(Slider* slider) { slider_ = slider; }
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction) { direction_ = direction; }

    /// The part of `rect` the slider's normalised value fills.
    Rect FilledRect(Rect rect) const;

private:
    Ref<Slider> slider_;
    Direction direction_ = Direction::LeftToRight;
};

} // namespace engine
