/*
 * Turns pointer drags into movement of the content rectangle, limits it to the viewport's edges,
 * and keeps it moving after release. Edge checks compare the content's bounds with the view's,
 * both in viewport coordinates, and CalculateOffset gives the correction that the drag and late
 * steps apply. OnBeginDrag records the start positions OnDrag needs; ScrollLateUpdate samples the
 * drag's speed into velocity_, then uses it for coasting or springing once dragging_ is false.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMath.h"

namespace engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

/// How far elastic content moves for a pull of `overStretch` past its edge: less and less as it is pulled.
float RubberDelta(float overStretch, float viewSize) {
    // A view without size would make the division below meaningless, so the pull passes through
    // undamped.
    if (viewSize <= 0) {
        return overStretch;
    }
    float sign = overStretch < 0 ? -1.0f : 1.0f;
    // The result approaches viewSize but never exceeds it. A pull of 100 in a view of 200 gives (1
    // - 1 / 1.275) * 200, about 43.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

/// Critically damped spring toward `target` (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has reached or passed the target from the side it started on; snapping
    // there and dropping the speed prevents oscillation.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

} // namespace

// Uses the viewport if set, else this object's own transform, which must then be a RectTransform.
// Throws rather than returning null, so callers use the result unchecked.
RectTransform& ScrollView::ViewRect() const {
    if (RectTransform* v = viewport_.Get()) {
        return *v;
    }
    auto* own = dynamic_cast<RectTransform*>(&GetTransform());
    if (!own) {
        throw InvalidOperationException("A scroll view needs a rectangle transform or a viewport");
    }
    return *own;
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    Rect r = ViewRect().GetRect();
    return {r.min(), r.max()};
}

// Needs content_ to be set. The corners go through world space, so the content's scale and
// rotation count in the resulting box.
ScrollView::Bounds ScrollView::ContentBounds() const {
    RectTransform& view = ViewRect();
    RectTransform& content = *content_;
    Vector3 corners[4];
    content.GetWorldCorners(corners);
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vector3 c : corners) {
        Vector2 p = view.InverseTransformPoint(c).xy();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    Bounds v = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // Growing small content to the view's size leaves it no room to scroll. The pivot divides
        // the growth: 40 missing units with pivot 0.5 add 20 on each side, with pivot 1 all 40 go
        // below the minimum.
        float missing = At(v.Size(), axis) - At(b.Size(), axis);
        if (missing > 0) {
            float pivot = At(content.Pivot(), axis);
            At(b.min, axis) -= missing * pivot;
            At(b.max, axis) += missing * (1.0f - pivot);
        }
    }
    return b;
}

Vector2 ScrollView::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted || !content_) {
        return offset;
    }
    Bounds v = ViewBounds();
    Bounds c = ContentBounds();
    bool enabled[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        // The view at 0..100 and content at 0..300 moved by +20 give lo = 20, a gap at the low
        // edge, so the offset is -20. Disabled axes keep an offset of 0.
        float lo = At(c.min, axis) + At(delta, axis);
        float hi = At(c.max, axis) + At(delta, axis);
        if (lo > At(v.min, axis)) {
            At(offset, axis) = At(v.min, axis) - lo;
        } else if (hi < At(v.max, axis)) {
            At(offset, axis) = At(v.max, axis) - hi;
        }
    }
    return offset;
}

// Drag and late steps move the content through here, so an axis that is switched off keeps its
// position, and an unchanged position raises no event.
void ScrollView::SetContentAnchoredPosition(Vector2 position) {
    RectTransform& content = *content_;
    Vector2 current = content.AnchoredPosition();
    if (!horizontal_) {
        position.x = current.x;
    }
    if (!vertical_) {
        position.y = current.y;
    }
    if (position == current) {
        return;
    }
    content.SetAnchoredPosition(position);
    onValueChanged_.Invoke(NormalizedPosition());
}

float ScrollView::NormalizedAlong(int axis) const {
    if (!content_) {
        return 0;
    }
    Bounds v = ViewBounds();
    Bounds c = ContentBounds();
    float hidden = At(c.Size(), axis) - At(v.Size(), axis);
    // Nothing is hidden, so there is no range to divide by; the answer is just 0 or 1, by whether
    // the content sits below the view's minimum.
    if (hidden <= 0) {
        return At(v.min, axis) > At(c.min, axis) ? 1.0f : 0.0f;
    }
    // With the view at 0..100 and content at -50..250, 200 units are hidden and the result is 50 /
    // 200 = 0.25.
    return (At(v.min, axis) - At(c.min, axis)) / hidden;
}

void ScrollView::SetNormalizedAlong(int axis, float value) {
    if (!content_) {
        return;
    }
    Bounds v = ViewBounds();
    Bounds c = ContentBounds();
    float hidden = At(c.Size(), axis) - At(v.Size(), axis);
    // The inverse of NormalizedAlong: 0.25 of 200 hidden units puts the content's minimum 50 below
    // the view's. The value is not clamped, and a disabled axis moves too.
    float targetMin = At(v.min, axis) - value * hidden;
    float move = targetMin - At(c.min, axis);
    if (std::fabs(move) > 1e-4f) {
        Vector2 position = content_->AnchoredPosition();
        At(position, axis) += move;
        content_->SetAnchoredPosition(position);
        onValueChanged_.Invoke(NormalizedPosition());
    }
    // Runs even when the content was already in place, so leftover inertia can't carry it away
    // from the requested position.
    At(velocity_, axis) = 0;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAlong(0, position.x);
    SetNormalizedAlong(1, position.y);
}

// Measures in the view's rectangle, which stays put while the content moves; measuring in the
// content's would feed each move back into the next one.
bool ScrollView::LocalPointer(const PointerEventData& data, Vector2& local) const {
    Canvas* canvas = Canvas::NearestCanvas(GetGameObject());
    Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    return RectMath::ScreenPointToLocalPointInRectangle(ViewRect(), data.Position(), camera, local);
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content_) {
        return;
    }
    Vector2 local;
    if (!LocalPointer(data, local)) {
        return;
    }
    // Grabbing the content stops any coasting. dragging_ is set last, once both start positions
    // are valid.
    velocity_ = {};
    pointerStartLocal_ = local;
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollView::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !IsActiveAndEnabled() || !content_) {
        return;
    }
    Vector2 local;
    if (!LocalPointer(data, local)) {
        return;
    }
    // Computed from the start of the drag rather than added up per event, so edge corrections
    // don't accumulate into drift between pointer and content.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    // This puts the content exactly at its edge; the elastic case below then gives back a damped
    // part of the pull. The offset points against the pull, hence the subtraction.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Bounds v = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0) {
                At(position, axis) -= RubberDelta(At(offset, axis), At(v.Size(), axis));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::ScrollLateUpdate() {
    RectTransform* content = content_.Get();
    float dt = Engine::Current().UnscaledDeltaTime();
    // A zero time step would divide by zero in the speed sample below.
    if (!content || dt <= 0) {
        return;
    }
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, elasticity_, dt);
                At(velocity_, axis) = std::fabs(speed) < 1 ? 0 : speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, half a second keeps about 37% of the speed.
                At(velocity_, axis) *= std::pow(decelerationRate_, dt);
                if (std::fabs(At(velocity_, axis)) < 1) {
                    At(velocity_, axis) = 0;
                }
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        // Coasting may have passed an edge, so the new position is limited before it is applied.
        if (movementType_ == MovementType::Clamped) {
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_) {
        Vector2 sample = (content->AnchoredPosition() - prevPosition_) / dt;
        // Blends over several frames, so one jerky frame doesn't set the release speed, and
        // holding the pointer still before release lets the speed fade.
        velocity_ = Vector2::Lerp(velocity_, sample, dt * 10);
    }
    prevPosition_ = content->AnchoredPosition();
}

} // namespace engine
