#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class RectTransform;

/// The per-frame pass over the enabled root canvases, after the late update and before drawing: each root
/// is re-placed for the screen and its camera, then the layouts marked dirty since the last pass are rebuilt.
/// A pass in which nothing was marked does no layout work.
class CanvasUpdateSystem : public EngineService {
public:
    explicit CanvasUpdateSystem(Engine& engine);
    static CanvasUpdateSystem& Current() { return Engine::Current().GetService<CanvasUpdateSystem>(); }

    /// Runs the pass now.
    void UpdateCanvases();
    /// Enabled canvases, roots and nested, in the order they were enabled.
    std::vector<Canvas*> Canvases();

    // Called by the canvases as they are enabled and disabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    /// Queues the layout `rect` takes part in for the next pass (RectTransform::MarkLayoutDirty calls it).
    void MarkLayoutDirty(RectTransform& rect);
    /// Rectangles queued for the next pass.
    size_t DirtyCount() const { return dirty_.size(); }
    /// Layout roots rebuilt by the last pass (0 when nothing had changed).
    size_t LastRebuildCount() const { return lastRebuilds_; }

private:
    friend class LayoutRebuilder;
    void RebuildDirty();
    void MarkTree(GameObject& go);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<RectTransform>> dirty_;
    std::vector<RectTransform*> roots_; // reused between passes
    size_t lastRebuilds_ = 0;
    int rebuilding_ = 0; // marks made by a rebuild itself are not queued
};

} // namespace engine
