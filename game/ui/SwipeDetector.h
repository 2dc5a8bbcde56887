#pragma once
#include "engine/base/Math.h"

namespace Dev::Scripts::UI {

/// A sideways swipe: one per press, once the pointer has moved strictly more than the threshold from where the
/// press began. Logs "Swipe Right" or "Swipe Left" when it fires.
class SwipeDetector {
public:
    enum Direction { None = 0, Right = 1, Left = -1 };

    explicit SwipeDetector(float threshold = 80) : threshold_(threshold) {}

    /// A press at `point` begins a new swipe.
    void Press(engine::Vector2 point) {
        start_ = point;
        armed_ = true;
    }
    /// Allows a swipe measured from the last press point without a new press.
    void Arm() { armed_ = true; }
    bool Armed() const { return armed_; }
    /// The pointer is now at `point`: the swipe's direction the first time it passes the threshold, else None.
    Direction Drag(engine::Vector2 point);

private:
    float threshold_;
    engine::Vector2 start_;
    bool armed_ = false;
};

} // namespace Dev::Scripts::UI
