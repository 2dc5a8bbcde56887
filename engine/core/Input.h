#pragma once
#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// State of the primary pointer (the first touch, or the left mouse button).
/// Edges are true for exactly one frame. Positions are screen pixels, origin bottom-left.
class InputState {
public:
    bool PointerDown() const { return down_; }
    bool PointerUp() const { return up_; }
    bool PointerHeld() const { return held_; }
    Vector2 PointerPosition() const { return position_; }
    /// Movement of the pointer since the previous frame.
    Vector2 PointerDelta() const { return position_ - previous_; }

    // Injection: events queue up and take effect at the start of the next frame.
    void InjectDown(Vector2 position);
    void InjectMove(Vector2 position);
    void InjectUp(Vector2 position);
    void InjectUp() { InjectUp(pendingPosition_); }
    /// Down and up in the same frame.
    void InjectTap(Vector2 position);

    /// Applies the queued events; the engine calls it at the start of each frame.
    void BeginFrame();
    /// Clears this frame's edges; the engine calls it at the end of each frame.
    void EndFrame();

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        Vector2 position;
    };
    std::vector<Event> queue_;
    Vector2 position_, previous_, pendingPosition_;
    bool down_ = false, up_ = false, held_ = false;
};

} // namespace engine
