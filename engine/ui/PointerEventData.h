#pragma once
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastHit.h"

namespace engine {

class Camera;

/// What a pointer handler is told: where the pointer is (screen pixels, origin bottom-left), how it moved
/// since the last event, where the press began, and which objects took part. Object references read as
/// none once their objects are destroyed.
class PointerEventData {
public:
    Vector2 Position() const { return position_; }
    void SetPosition(Vector2 position) { position_ = position; }
    /// Movement since the previous event of this press.
    Vector2 Delta() const { return delta_; }
    void SetDelta(Vector2 delta) { delta_ = delta; }
    Vector2 PressPosition() const { return pressPosition_; }
    void SetPressPosition(Vector2 position) { pressPosition_ = position; }

    /// The object that received the press (its down handler, else its click handler); none once a drag
    /// handled elsewhere took the press over.
    GameObject* PressedObject() const { return pressed_.Get(); }
    void SetPressedObject(GameObject* object) { pressed_ = object; }
    /// The object receiving the drag events.
    GameObject* DragObject() const { return drag_.Get(); }
    void SetDragObject(GameObject* object) { drag_ = object; }
    /// The topmost graphic under the pointer now, and when the press began.
    const RaycastHit& CurrentRaycast() const { return current_; }
    void SetCurrentRaycast(const RaycastHit& hit) { current_ = hit; }
    const RaycastHit& PressRaycast() const { return press_; }
    void SetPressRaycast(const RaycastHit& hit) { press_ = hit; }
    /// The camera of the canvas the press began over; none for overlays.
    Camera* PressEventCamera() const;

    bool IsDragging() const { return dragging_; }
    void SetDragging(bool dragging) { dragging_ = dragging; }
    /// Whether a release over the clicked object would still count as a click.
    bool EligibleForClick() const { return eligibleForClick_; }
    void SetEligibleForClick(bool eligible) { eligibleForClick_ = eligible; }

private:
    Vector2 position_;
    Vector2 delta_;
    Vector2 pressPosition_;
    Ref<GameObject> pressed_;
    Ref<GameObject> drag_;
    RaycastHit current_;
    RaycastHit press_;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
};

} // namespace engine
