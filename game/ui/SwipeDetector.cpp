/*
 * Turns pointer positions into at most one swipe per arming: firing disarms the detector until
 * Press or Arm is called.
 */
#include "game/ui/SwipeDetector.h"

#include <cmath>

#include "engine/base/Log.h"

namespace Dev::Scripts::UI {

SwipeDetector::Direction SwipeDetector::Drag(engine::Vector2 point) {
    if (!armed_) {
        return None;
    }
    const float dx = point.x - start_.x;
    // Only x counts. With the default threshold of 80, a move of exactly 80 gives None and 81
    // gives Right.
    if (std::abs(dx) <= threshold_) {
        return None;
    }
    armed_ = false;
    engine::Log::Info(dx > 0 ? "Swipe Right" : "Swipe Left");
    return dx > 0 ? Right : Left;
}

} // namespace Dev::Scripts::UI
