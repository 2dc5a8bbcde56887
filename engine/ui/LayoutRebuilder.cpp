#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/IPreferredSize.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
using Axis = RectTransform::Axis;

bool IsOn(const Component& c) {
    if (c.IsDestroying()) {
        return false;
    }
    auto* b = dynamic_cast<const Behaviour*>(&c);
    return !b || b->IsActiveAndEnabled();
}

template <class T, class Fn> void ForEachOn(const GameObject& go, Fn&& fn) {
    for (auto& c : go.Components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && IsOn(*c)) {
            fn(*t);
        }
    }
}

template <class Fn> float Largest(const GameObject& go, Fn&& size) {
    float best = 0;
    ForEachOn<IPreferredSize>(go, [&](IPreferredSize& s) { best = std::max(best, size(s)); });
    return best;
}

bool Visible(const GameObject& go) {
    return go.ActiveInHierarchy();
}

void FitUp(GameObject& go, Axis axis) {
    for (auto& child : go.Children()) {
        if (Visible(*child)) {
            FitUp(*child, axis);
        }
    }
    ForEachOn<ContentSizeFitter>(go, [axis](ContentSizeFitter& f) { f.Fit(axis); });
}

void ArrangeDown(GameObject& go, Axis axis) {
    ForEachOn<LayoutGroup>(go, [axis](LayoutGroup& g) { g.ArrangeChildren(axis); });
    for (auto& child : go.Children()) {
        if (Visible(*child)) {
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

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    GameObject& go = root.GetGameObject();
    if (!Visible(go)) {
        return;
    }
    root.SyncLayout();
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        FitUp(go, axis);
        ArrangeDown(go, axis);
    }
}

} // namespace engine
