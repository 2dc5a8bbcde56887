/*
 * Resizes an object's own rectangle, one axis per call, to the minimum or preferred size that
 * LayoutRebuilder measures for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void ContentSizeFitter::Changed() {
    if (RectTransform* rt = RectTransform::Of(&GetTransform())) {
        rt->MarkLayoutDirty();
    }
}

void ContentSizeFitter::Fit(RectTransform::Axis axis) {
    FitMode mode = axis == RectTransform::Axis::Horizontal ? horizontal_ : vertical_;
    RectTransform* rt = RectTransform::Of(&GetTransform());
    if (mode == FitMode::Unconstrained || !rt) {
        return;
    }
    float size = mode == FitMode::MinSize ? LayoutRebuilder::MinSize(GetGameObject(), axis)
                                          : LayoutRebuilder::PreferredSize(GetGameObject(), axis);
    Vector2 current = rt->GetRect().size();
    // An unchanged size is not written again, so a rebuild that finds the content as it was leaves
    // the rectangle alone.
    if ((axis == RectTransform::Axis::Horizontal ? current.x : current.y) != size) {
        rt->SetSizeWithCurrentAnchors(axis, size);
    }
}

} // namespace engine
