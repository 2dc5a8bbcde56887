#pragma once
#include <optional>

#include "engine/base/Math.h"

namespace Sorvane::Variables {

/// The touch library's view of one finger.
struct TouchFinger {
    bool down = false;          // went down this frame
    bool up = false;            // went up this frame
    bool touching = false;
    bool startedOverUI = false;
    bool tap = false;
    engine::Vector2 screenPosition;
};

/// A snapshot of one touch.
class InputHandlerData {
public:
    const std::optional<TouchFinger>& GetFinger() const { return finger_; }
    void SetFinger(std::optional<TouchFinger> f) { finger_ = f; }
    bool Stopped() const { return stopped_; }
    void SetStopped(bool v) { stopped_ = v; }
    engine::Vector2 Direction() const { return direction_; }
    void SetDirection(engine::Vector2 v) { direction_ = v; }

    bool IsActive() const { return finger_.has_value(); }
    bool Down() const { return finger_ && finger_->down; }
    bool Up() const { return finger_ && finger_->up; }
    bool Drag() const { return finger_ && !finger_->startedOverUI && finger_->touching; }
    bool Tap() const { return finger_ && finger_->tap; }
    /// The finger's world position at `distance` from the main camera; zero without a finger.
    engine::Vector3 GetWorldPosition(float distance) const;

private:
    std::optional<TouchFinger> finger_;
    bool stopped_ = false;
    engine::Vector2 direction_;
};

} // namespace Sorvane::Variables
