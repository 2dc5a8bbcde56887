/*
 * Measures objects through their size sources and rebuilds the layout of a subtree in two passes
 * per axis. FitUp lets content size the rectangles from the leaves upward, then ArrangeDown lets
 * groups hand sizes and positions to their children from the root downward. Groups and fitters
 * call back into PreferredSize and MinSize for the sizes they need.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/IPreferredSize.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
using Axis = RectTransform::Axis;

bool IsOn(const Behaviour& b) {
    return !b.IsDestroying() && b.IsActiveAndEnabled();
}

// Component lookups go through the rectangle's cached parts; a plain transform falls back to a search.
template <class Fn> float Largest(const GameObject& go, Fn&& size) {
    // Starting at 0 means that negative sizes are ignored.
    float best = 0;
    if (const RectTransform* rt = RectTransform::Of(go)) {
        for (const auto& s : rt->Parts().sizes) {
            // A source that is not a Behaviour has no enabled state and counts regardless.
            if (!s.behaviour || IsOn(*s.behaviour)) {
                best = std::max(best, size(*s.source));
            }
        }
        return best;
    }
    for (auto& c : go.Components()) {
        auto* s = dynamic_cast<IPreferredSize*>(c.get());
        auto* b = dynamic_cast<const Behaviour*>(c.get());
        if (s && !c->IsDestroying() && (!b || IsOn(*b))) {
            best = std::max(best, size(*s));
        }
    }
    return best;
}

bool HasActiveGroup(const RectTransform& rt) {
    for (LayoutGroup* g : rt.Parts().groups) {
        if (IsOn(*g)) {
            return true;
        }
    }
    return false;
}

// Children go first, so a parent's fitter measures children that already have their fitted size on
// this axis.
void FitUp(GameObject& go, Axis axis) {
    for (auto& child : go.Children()) {
        if (child->ActiveInHierarchy()) {
            FitUp(*child, axis);
        }
    }
    if (RectTransform* rt = RectTransform::Of(go)) {
        for (ContentSizeFitter* f : rt->Parts().fitters) {
            if (IsOn(*f)) {
                f->Fit(axis);
            }
        }
    }
}

// The parent's groups go first, as they may resize a child whose own group then divides up that
// new size.
void ArrangeDown(GameObject& go, Axis axis) {
    if (RectTransform* rt = RectTransform::Of(go)) {
        for (LayoutGroup* g : rt->Parts().groups) {
            if (IsOn(*g)) {
                g->ArrangeChildren(axis);
            }
        }
    }
    for (auto& child : go.Children()) {
        if (child->ActiveInHierarchy()) {
            ArrangeDown(*child, axis);
        }
    }
}
} // namespace

float LayoutRebuilder::PreferredSize(const GameObject& object, Axis axis) {
    return Largest(object, [axis](IPreferredSize& s) {
        return axis == Axis::Horizontal ? s.PreferredWidth() : s.PreferredHeight();
    });
}

float LayoutRebuilder::MinSize(const GameObject& object, Axis axis) {
    return Largest(object,
                   [axis](IPreferredSize& s) { return axis == Axis::Horizontal ? s.MinWidth() : s.MinHeight(); });
}

RectTransform& LayoutRebuilder::LayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    // The climb ends at the first parent without an enabled group, even if a group sits further
    // up. A rectangle whose direct parent has none is its own root.
    for (RectTransform* p = RectTransform::Of(rect.Parent()); p && HasActiveGroup(*p);
         p = RectTransform::Of(p->Parent())) {
        root = p;
    }
    return *root;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    GameObject& go = root.GetGameObject();
    if (!go.ActiveInHierarchy()) {
        return;
    }
    root.SyncLayout();
    // Widths are final before heights are measured, so content whose height depends on its width,
    // such as wrapped text, is read at the right width.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        FitUp(go, axis);
        ArrangeDown(go, axis);
    }
}

} // namespace engine
