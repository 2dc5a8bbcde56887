#include "engine/ui/CanvasUpdateSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void SyncTree(GameObject& go) {
    if (auto* rt = dynamic_cast<RectTransform*>(&go.GetTransform())) {
        rt->SyncLayout();
    }
    for (auto& child : go.Children()) {
        if (child->ActiveInHierarchy()) {
            SyncTree(*child);
        }
    }
}
} // namespace

CanvasUpdateSystem::CanvasUpdateSystem(Engine& engine) {
    engine.AddPhaseHook(FramePhase::LateUpdate, [this] { UpdateCanvases(); });
}

void CanvasUpdateSystem::Register(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}

void CanvasUpdateSystem::Unregister(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), Ref<Canvas>(&canvas)), canvases_.end());
}

std::vector<Canvas*> CanvasUpdateSystem::Canvases() {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
                    canvases_.end());
    std::vector<Canvas*> out;
    for (auto& c : canvases_) {
        if (c->IsActiveAndEnabled()) {
            out.push_back(c.Get());
        }
    }
    return out;
}

void CanvasUpdateSystem::UpdateCanvases() {
    // Resolved one by one: a layout callback may destroy a canvas during the pass.
    std::vector<Ref<Canvas>> snapshot(canvases_.begin(), canvases_.end());
    for (auto& ref : snapshot) {
        Canvas* canvas = ref.Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) {
            continue;
        }
        Engine::Guarded([&] {
            canvas->RefreshRootPlacement();
            SyncTree(canvas->GetGameObject());
            if (RectTransform* rt = canvas->GetRectTransform()) {
                LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
            }
        });
    }
}

} // namespace engine
