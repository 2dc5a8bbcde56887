#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;

/// The per-frame pass over the enabled root canvases, after the late update and before drawing: each root
/// is re-placed for the screen and its camera, its rectangles are brought up to date, and its layouts are
/// rebuilt.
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

private:
    std::vector<Ref<Canvas>> canvases_;
};

} // namespace engine
