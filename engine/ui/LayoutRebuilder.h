#pragma once
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;

/// Runs the content size fitters and layout groups of a subtree. The canvases run it over their whole
/// tree once per frame, after the late update; code that needs sizes at once (a counter whose width follows
/// its text) calls ForceRebuildLayoutImmediate.
class LayoutRebuilder {
public:
    /// Widths first, then heights; on each axis the fitters from the leaves up, then the groups from
    /// `root` down. Inactive objects and disabled components are left out.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    /// Largest preferred size among the object's enabled size sources; 0 when it has none.
    static float PreferredSize(const GameObject& object, RectTransform::Axis axis);
    /// Largest minimum size among the object's enabled size sources; 0 when it has none.
    static float MinSize(const GameObject& object, RectTransform::Axis axis);
};

} // namespace engine
