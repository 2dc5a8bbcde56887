/*
 * Measures and places the children of a row or column, one axis at a time. Both PreferredAlong and
 * ArrangeChildren take their children from LayoutChildren and their main-axis sizes from
 * ChildSize, so what a group asks for matches what it lays out. Place then writes anchors, size
 * and position to each child.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
using Axis = RectTransform::Axis;

float Get(Vector2 v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}
// `v` is a copy, so the caller's vector keeps its value.
Vector2 With(Vector2 v, Axis axis, float value) {
    (axis == Axis::Horizontal ? v.x : v.y) = value;
    return v;
}

// Children are anchored at the parent's top-left corner: offsets run right along x and down along y.
void Place(RectTransform& child, Axis axis, float offset, float size) {
    // Anchor x 0 is the left edge and anchor y 1 the top edge. Anchors go first because the size
    // is set against the current ones.
    float anchor = axis == Axis::Horizontal ? 0.0f : 1.0f;
    if (Get(child.AnchorMin(), axis) != anchor || Get(child.AnchorMax(), axis) != anchor) {
        child.SetAnchorMin(With(child.AnchorMin(), axis, anchor));
        child.SetAnchorMax(With(child.AnchorMax(), axis, anchor));
    }
    if (Get(child.GetRect().size(), axis) != size) {
        child.SetSizeWithCurrentAnchors(axis, size);
    }
    float pivot = Get(child.Pivot(), axis);
    // The position is that of the pivot. With offset 10, size 40 and pivot 0.5, x is 10 + 20 = 30
    // and y is -(10 + 20) = -30.
    float position = axis == Axis::Horizontal ? offset + pivot * size : -(offset + (1.0f - pivot) * size);
    if (Get(child.AnchoredPosition(), axis) != position) {
        child.SetAnchoredPosition(With(child.AnchoredPosition(), axis, position));
    }
}
} // namespace

void LayoutGroup::Changed() {
    if (RectTransform* rt = RectTransform::Of(&GetTransform())) {
        rt->MarkLayoutDirty();
    }
}

bool LayoutGroup::Controls(Axis axis) const {
    return axis == Axis::Horizontal ? controlWidth_ : controlHeight_;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : GetGameObject().Children()) {
        if (!child->ActiveInHierarchy()) {
            continue;
        }
        if (RectTransform* rt = RectTransform::Of(&child->GetTransform())) {
            out.push_back(rt);
        }
    }
    return out;
}

// On a controlled axis the content decides, so a child without an enabled size source measures 0.
float LayoutGroup::ChildSize(const RectTransform& child, Axis axis) const {
    return Controls(axis) ? LayoutRebuilder::PreferredSize(child.GetGameObject(), axis)
                          : Get(child.GetRect().size(), axis);
}

float LayoutGroup::PreferredAlong(Axis axis) const {
    // True when the axis is the one children follow each other on: vertical for a column,
    // horizontal for a row.
    bool main = (axis == Axis::Vertical) == vertical_;
    float pad = axis == Axis::Horizontal ? padding_.Horizontal() : padding_.Vertical();
    auto children = LayoutChildren();
    float total = 0;
    for (RectTransform* child : children) {
        float size = ChildSize(*child, axis);
        // Children of 30 and 50 with spacing 10 and padding 8 in total give 98 along the main axis
        // and 58 across it.
        total = main ? total + size : std::max(total, size);
    }
    // The check also keeps `size() - 1` from wrapping round on an empty list.
    if (main && children.size() > 1) {
        total += spacing_ * static_cast<float>(children.size() - 1);
    }
    return pad + total;
}

void LayoutGroup::ArrangeChildren(Axis axis) {
    RectTransform* own = RectTransform::Of(&GetTransform());
    if (!own) {
        return;
    }
    bool main = (axis == Axis::Vertical) == vertical_;
    float padStart = axis == Axis::Horizontal ? padding_.left : padding_.top;
    float pad = axis == Axis::Horizontal ? padding_.Horizontal() : padding_.Vertical();
    float inner = Get(own->GetRect().size(), axis) - pad;
    float align = axis == Axis::Horizontal ? HorizontalFraction(childAlignment_) : FractionFromTop(childAlignment_);
    auto children = LayoutChildren();

    if (main) {
        // The sizes are gathered first because the starting offset depends on their total.
        std::vector<float> sizes;
        float total = 0;
        for (RectTransform* child : children) {
            sizes.push_back(ChildSize(*child, axis));
            total += sizes.back();
        }
        if (children.size() > 1) {
            total += spacing_ * static_cast<float>(children.size() - 1);
        }
        // With inner 200, total 120, padding 10 and align 0.5, the first child starts at 10 + 40 =
        // 50. Children that need more than the inner size make the difference negative, and at 0.5
        // they spill over equally at both ends.
        float offset = padStart + (inner - total) * align;
        for (size_t i = 0; i < children.size(); ++i) {
            Place(*children[i], axis, offset, sizes[i]);
            offset += sizes[i] + spacing_;
        }
    } else {
        for (RectTransform* child : children) {
            // A controlled child fills the inner size, which makes the alignment term zero.
            float size = Controls(axis) ? inner : Get(child->GetRect().size(), axis);
            Place(*child, axis, padStart + (inner - size) * align, size);
        }
    }
}

} // namespace engine
