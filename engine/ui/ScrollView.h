#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Moves a content rectangle, a child of the viewport, inside the viewport by dragging. Elastic content
/// can be pulled past its edges and springs back; clamped content stops at them; unrestricted content
/// goes anywhere. With inertia the content keeps the speed of the drag after the release and slows down
/// by the deceleration rate per second. The normalised position is (0, 0) with the content's lower-left
/// corner at the viewport's, (1, 1) with its upper-right corner at the viewport's.
///
/// Its late step (inertia, spring back, clamping) runs in the late update, on unscaled time; a subclass may
/// replace ScrollLateUpdate and the drag handlers and call the base versions.
class ScrollView : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    /// The visible area; none means the scroll view's own rectangle.
    RectTransform* Viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    /// Time in seconds the elastic content takes to spring back.
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    /// Fraction of the speed kept after one second of coasting.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    /// Content speed in canvas units per second.
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    /// Moves the content so that it shows at the normalised position; stops its motion on those axes.
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedAlong(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAlong(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedAlong(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAlong(1, value); }
    /// Raised with the normalised position whenever the scroll view moves the content.
    CallbackList<Vector2>& OnValueChanged() { return onValueChanged_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnLateUpdate() override { ScrollLateUpdate(); }
    /// Inertia, spring back and clamping for this frame, then the drag speed sample.
    virtual void ScrollLateUpdate();
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    RectTransform& ViewRect() const;
    Bounds ViewBounds() const;
    /// The content's rectangle in viewport coordinates, grown to the viewport's size where it is smaller.
    Bounds ContentBounds() const;
    /// How far the content, moved by `delta`, would have to move back to respect its edges.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    bool LocalPointer(const PointerEventData& data, Vector2& local) const;
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(int axis, float value);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    CallbackList<Vector2> onValueChanged_;
};

} // namespace engine
