/*
 * Keeps a rectangle's anchored values and its local position in step, in both directions. Setters
 * change the anchored values, then Refresh places the rectangle and, when its rectangle or parent
 * changed, its descendants. A local position set from elsewhere arrives through
 * OnPlacementChanged, which derives the anchored position again. layoutParent_ holds the parent
 * last laid out against; a mismatch with the current one is how a re-parenting is noticed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/VisualChange.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/IPreferredSize.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 LerpEach(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
float& AxisOf(Vector2& v, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}
} // namespace

// A root yields the default id, which layoutParent_ also starts with, so a new transform without a
// parent needs no layout.
ObjectId RectTransform::ParentId() const {
    Transform* p = Parent();
    return p ? p->Id() : ObjectId{};
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* p = Of(Parent())) {
        return p->ComputeRect();
    }
    return {};
}

// Recurses up through the parent rectangles on every call; nothing is cached. With anchors 0 to 1,
// a parent 200 wide, a delta of -20 and pivot 0.5, the width is 180 and x is -90.
Rect RectTransform::ComputeRect() const {
    Rect parent = ParentRect();
    Vector2 size = Mul(anchorMax_ - anchorMin_, parent.size()) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    return parentRect.min() + Mul(LerpEach(anchorMin_, anchorMax_, pivot_), parentRect.size());
}

void RectTransform::ApplyPosition() {
    Vector2 ref = AnchorReference(ParentRect());
    Vector3 local{ref.x + anchored_.x, ref.y + anchored_.y, anchored_.z};
    // While this is set, OnPlacementChanged returns at once, so the write is not fed back into the
    // anchored values.
    applying_ = true;
    SetLocalPosition(local);
    applying_ = false;
    lastLocal_ = local;
    layoutParent_ = ParentId();
    lastSize_ = ComputeRect().size();
}

void RectTransform::ApplyLayout() {
    ApplyPosition();
    // The descent stops at a child that is not a rectangle: rectangles below it measure against an
    // empty parent rectangle, so this change cannot affect them.
    for (auto& child : GetGameObject().Children()) {
        if (RectTransform* rt = Of(&child->GetTransform())) {
            rt->ApplyLayout();
        }
    }
}

void RectTransform::Refresh(bool rectChanged) {
    if (rectChanged || ParentId() != layoutParent_) {
        ApplyLayout();
    } else {
        ApplyPosition();
    }
    // Placing it again where it already was changes nothing on screen (movement marks through the transform).
    const Rect shown = ComputeRect();
    // shownRect_ starts with a size of -1, so the first placement of an ordinary rectangle counts
    // as a change.
    if (!(shown == shownRect_)) {
        shownRect_ = shown;
        MarkVisualChange();
    }
}

void RectTransform::DeriveAnchoredFromLocal() {
    Vector3 local = LocalPosition();
    Vector2 ref = AnchorReference(ParentRect());
    anchored_ = {local.x - ref.x, local.y - ref.y, local.z};
    lastLocal_ = local;
}

void RectTransform::OnPlacementChanged() {
    if (applying_) {
        return;
    }
    ObjectId parent = ParentId();
    if (parent != layoutParent_) {
        // An unchanged local position means that the anchored values still hold and only the
        // parent differs.
        if (LocalPosition() == lastLocal_) {
            // Placed under a new parent without the placement hook, then rotated or scaled: lay out anew.
            ApplyLayout();
            return;
        }
        // Re-parented with the world placement kept: keep the rectangle's size as well.
        Vector2 span = anchorMax_ - anchorMin_;
        // Must use the size recorded under the old parent. A width of 100 with a span of 0.5 under
        // a new parent 120 wide gives a delta of 100 - 60 = 40.
        sizeDelta_ = lastSize_ - Mul(span, ParentRect().size());
        layoutParent_ = parent;
    }
    DeriveAnchoredFromLocal();
}

void RectTransform::SyncLayout() const {
    std::vector<RectTransform*> chain;
    for (Transform* t = const_cast<RectTransform*>(this); t; t = t->Parent()) {
        if (RectTransform* rt = Of(t)) {
            chain.push_back(rt);
        }
    }
    // Runs from the root down, since a child's position depends on its parent's rectangle. Laying
    // out an ancestor also records the new parent of its rectangle children, which are then
    // skipped here.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->ParentId() != (*it)->layoutParent_) {
            (*it)->ApplyLayout();
        }
    }
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    anchorMin_ = anchor;
    Refresh(true);
    MarkLayoutDirty();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    anchorMax_ = anchor;
    Refresh(true);
    MarkLayoutDirty();
}

void RectTransform::SetPivot(Vector2 pivot) {
    pivot_ = pivot;
    Refresh(true);
    MarkLayoutDirty();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchored_.x = position.x;
    anchored_.y = position.y;
    // Moving the rectangle leaves its size and its children's local positions as they were, so
    // neither a descent nor a layout pass is requested.
    Refresh(false);
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    anchored_ = position;
    Refresh(false);
}

void RectTransform::SetSizeDelta(Vector2 size) {
    sizeDelta_ = size;
    Refresh(true);
    MarkLayoutDirty();
}

Vector2 RectTransform::OffsetMin() const {
    return anchored_.xy() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    return anchored_.xy() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    Vector2 d = offset - OffsetMin();
    sizeDelta_ -= d;
    // Shifts the pivot so that the upper-right corner stays put. At size 100, pivot 0.5 and
    // position 0, changing the minimum from -50 to -30 gives size 80 and position 10, with the
    // maximum still 50.
    Vector2 move = Mul(d, Vector2::one() - pivot_);
    anchored_.x += move.x;
    anchored_.y += move.y;
    Refresh(true);
    MarkLayoutDirty();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Vector2 d = offset - OffsetMax();
    sizeDelta_ += d;
    // Mirrors SetOffsetMin: the growth is weighted by the pivot itself, which holds the lower-left
    // corner still.
    Vector2 move = Mul(d, pivot_);
    anchored_.x += move.x;
    anchored_.y += move.y;
    Refresh(true);
    MarkLayoutDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 span = anchorMax_ - anchorMin_;
    Vector2 parentSize = ParentRect().size();
    // With a span of 1 and a parent 300 wide, a requested width of 250 stores -50.
    AxisOf(sizeDelta_, axis) = size - AxisOf(span, axis) * AxisOf(parentSize, axis);
    Refresh(true);
    MarkLayoutDirty();
}

Rect RectTransform::GetRect() const {
    return ComputeRect();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = ComputeRect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    SyncLayout();
    GetLocalCorners(out);
    Matrix4x4 m = LocalToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        out[i] = m.MultiplyPoint(out[i]);
    }
}

RectTransform* RectTransform::Of(const GameObject& go) {
    return Of(&go.GetTransform());
}

void RectTransform::MarkLayoutDirty() {
    // A rectangle already queued is not added twice.
    if (layoutQueued_ || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* system = engine->FindService<CanvasUpdateSystem>()) {
            system->MarkLayoutDirty(*this);
        }
    }
}

void RectTransform::OnHierarchyChanged() {
    // The group that places it changes with it: the parent it leaves or joins, and itself.
    MarkLayoutDirty();
    if (RectTransform* parent = Of(Parent())) {
        parent->MarkLayoutDirty();
    }
}

void RectTransform::OnComponentsChanged() {
    // The cached lists hold raw component pointers, so they must be dropped whenever the
    // components change.
    partsValid_ = false;
    MarkLayoutDirty();
}

const RectTransform::LayoutParts& RectTransform::Parts() const {
    if (!partsValid_) {
        parts_ = {};
        for (auto& c : GetGameObject().Components()) {
            Component* component = c.get();
            // The three tests are independent: one component may land in several lists.
            if (auto* size = dynamic_cast<IPreferredSize*>(component)) {
                parts_.sizes.push_back({size, dynamic_cast<const Behaviour*>(component)});
            }
            if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component)) {
                parts_.fitters.push_back(fitter);
            }
            if (auto* group = dynamic_cast<LayoutGroup*>(component)) {
                parts_.groups.push_back(group);
            }
        }
        partsValid_ = true;
    }
    return parts_;
}

} // namespace engine
