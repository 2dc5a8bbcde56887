#pragma once
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;

/// Runs the content size fitters and layout groups of a subtree. The canvas pass runs it over the layouts
/// marked dirty since the last pass (RectTransform::MarkLayoutDirty); code that needs sizes at once (a
/// counter whose width follows its text) calls ForceRebuildLayoutImmediate.
class LayoutRebuilder {
public:
    /// Widths first, then heights; on each axis the fitters from the leaves up, then the groups from
    /// `root` down. Inactive objects and disabled components are left out.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    /// Queues the layout `rect` takes part in for the next canvas pass.
    static void MarkLayoutForRebuild(RectTransform& rect) { rect.MarkLayoutDirty(); }
    /// The outermost rectangle whose layout depends on `rect`: up from it while the parent has an enabled
    /// layout group.
    static RectTransform& LayoutRoot(RectTransform& rect);
    /// Largest preferred size among the object's enabled size sources; 0 when it has none.
    static float PreferredSize(const GameObject& object, RectTransform::Axis axis);
    /// Largest minimum size among the object's enabled size sources; 0 when it has none.
    static float MinSize(const GameObject& object, RectTransform::Axis axis);
};

} // namespace engine
