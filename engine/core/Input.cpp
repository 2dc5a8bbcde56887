/*
 * Turns queued pointer events into per-frame state: injections only append to the queue,
 * BeginFrame replays them in order, and EndFrame drops the edges while position and held flag
 * persist.
 */
#include "engine/core/Input.h"

namespace engine {

void InputState::InjectDown(Vector2 position) {
    queue_.push_back({Kind::Down, position});
    pendingPosition_ = position;
}

void InputState::InjectMove(Vector2 position) {
    queue_.push_back({Kind::Move, position});
    pendingPosition_ = position;
}

void InputState::InjectUp(Vector2 position) {
    queue_.push_back({Kind::Up, position});
    pendingPosition_ = position;
}

void InputState::InjectTap(Vector2 position) {
    InjectDown(position);
    InjectUp(position);
}

void InputState::BeginFrame() {
    previous_ = position_;
    for (const Event& e : queue_) {
        position_ = e.position;
        switch (e.kind) {
        case Kind::Down:
            down_ = true;
            held_ = true;
            break;
        case Kind::Up:
            // An up with no down before it raises no edge; a tap leaves both edges true and held
            // false.
            if (held_) {
                up_ = true;
            }
            held_ = false;
            break;
        case Kind::Move:
            break;
        }
    }
    queue_.clear();
}

void InputState::EndFrame() {
    down_ = false;
    up_ = false;
}

} // namespace engine
