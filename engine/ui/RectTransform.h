#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;
class ContentSizeFitter;
class GameObject;
class IPreferredSize;
class LayoutGroup;

/// A transform with a rectangle, laid out against its parent's rectangle.
///
/// The anchors are fractions of the parent's rectangle (min and max equal: a point; different: a stretch).
/// The pivot is the fraction of its own rectangle that sits at the anchored position, which is measured
/// from the anchor reference point (the anchors interpolated by the pivot). The size is the anchors' span
/// times the parent's size plus the size delta. A parent that is not a rectangle counts as a zero-size
/// rectangle at its origin, so there the anchored position is the local position.
///
/// The anchored values are kept; the local position follows from them and is updated when they, or the
/// parent's rectangle, change. Setting the local position (or the world position) moves the anchored
/// position to match. Re-parenting with the world placement kept keeps the world rectangle (position and
/// size); re-parenting without it (and placing an object at creation or instantiation) keeps the anchored
/// values and lays the object out against its new parent on its next rectangle query.
class RectTransform : public Transform {
public:
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    /// Fraction of the own rectangle that is its origin (0, 0 = lower-left).
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    /// Position of the pivot relative to the anchor reference point.
    Vector2 AnchoredPosition() const { return anchored_.xy(); }
    void SetAnchoredPosition(Vector2 position);
    /// The anchored position with the local depth as z.
    Vector3 AnchoredPosition3D() const { return anchored_; }
    void SetAnchoredPosition3D(Vector3 position);
    /// Size beyond the anchors' span; the whole size for point anchors.
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    /// Sets the size along one axis, keeping the anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in local coordinates: x, y of its lower-left corner relative to the pivot, and its size.
    Rect GetRect() const;
    /// Corners in local coordinates: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    /// Corners in world coordinates: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;

    /// Brings this transform and its ancestors up to date after a re-parenting that did not go through the
    /// transform's placement (creation under a parent, instantiation). Rectangle queries do it themselves.
    void SyncLayout() const;

    /// Asks the next canvas pass to rebuild the layout this rectangle takes part in: its own fitter and group,
    /// and the groups above that size or place it. The rectangle marks itself when its size, anchors, pivot,
    /// children or components change; call it after changing what it cannot see (a text, a sprite, a layout
    /// property). Ignored while inactive (becoming active marks it) and inside a layout rebuild.
    void MarkLayoutDirty();

    bool IsRectangle() const override { return true; }
    /// The rectangle transform of `t`, or none; no dynamic cast.
    static RectTransform* Of(Transform* t) { return t && t->IsRectangle() ? static_cast<RectTransform*>(t) : nullptr; }
    static const RectTransform* Of(const Transform* t) {
        return t && t->IsRectangle() ? static_cast<const RectTransform*>(t) : nullptr;
    }
    static RectTransform* Of(const GameObject& go);

    /// The object's layout components, found once and kept until its components change.
    struct LayoutParts {
        struct SizeSource {
            IPreferredSize* source;
            const Behaviour* behaviour; // none when the source is not a behaviour
        };
        std::vector<SizeSource> sizes;
        std::vector<ContentSizeFitter*> fitters;
        std::vector<LayoutGroup*> groups;
    };
    const LayoutParts& Parts() const;

protected:
    void OnPlacementChanged() override;
    void OnHierarchyChanged() override;
    void OnComponentsChanged() override;

private:
    ObjectId ParentId() const;
    Rect ParentRect() const;
    Rect ComputeRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void DeriveAnchoredFromLocal();
    /// Local position from the anchored values; records what it was laid out against.
    void ApplyPosition();
    /// ApplyPosition, then the descendants' layouts (this rectangle changed).
    void ApplyLayout();
    /// ApplyLayout when the rectangle or the parent changed, else ApplyPosition.
    void Refresh(bool rectChanged);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector3 anchored_;
    ObjectId layoutParent_;
    Vector3 lastLocal_;
    Vector2 lastSize_{100.0f, 100.0f};
    Rect shownRect_{0, 0, -1, -1};
    bool applying_ = false;
    mutable LayoutParts parts_;
    mutable bool partsValid_ = false;

    friend class CanvasUpdateSystem;
    bool layoutQueued_ = false; // in the canvas pass's list of rectangles to lay out
};

} // namespace engine
