#include "engine/ui/CanvasUpdateSystem.h"

#include <algorithm>
#include <unordered_set>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

CanvasUpdateSystem::CanvasUpdateSystem(Engine& engine) {
    engine.AddPhaseHook(FramePhase::LateUpdate, [this] { UpdateCanvases(); });
}

void CanvasUpdateSystem::Register(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
    // Rectangles made before their canvas was enabled had no pass to queue in: lay the whole tree out once.
    MarkTree(canvas.GetGameObject());
}

void CanvasUpdateSystem::MarkTree(GameObject& go) {
    if (RectTransform* rt = RectTransform::Of(go)) {
        MarkLayoutDirty(*rt);
    }
    for (auto& child : go.Children()) {
        if (child->ActiveInHierarchy()) {
            MarkTree(*child);
        }
    }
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

void CanvasUpdateSystem::MarkLayoutDirty(RectTransform& rect) {
    if (rebuilding_ > 0 || rect.layoutQueued_) {
        return;
    }
    rect.layoutQueued_ = true;
    dirty_.emplace_back(&rect);
}

void CanvasUpdateSystem::UpdateCanvases() {
    // By index and resolved one by one: placing a canvas may enable or destroy others.
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* canvas = canvases_[i].Get();
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            Engine::Guarded([canvas] { canvas->RefreshRootPlacement(); });
        }
    }
    lastRebuilds_ = 0;
    if (!dirty_.empty()) {
        RebuildDirty();
    }
}

void CanvasUpdateSystem::RebuildDirty() {
    std::vector<Ref<RectTransform>> batch;
    batch.swap(dirty_);
    roots_.clear();
    for (auto& ref : batch) {
        RectTransform* rt = ref.Get();
        if (!rt) {
            continue;
        }
        rt->layoutQueued_ = false;
        if (!rt->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        rt->SyncLayout(); // placed under a parent without the placement hook
        RectTransform* root = &LayoutRebuilder::LayoutRoot(*rt);
        if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) {
            roots_.push_back(root);
        }
    }
    // An outer root's rebuild covers the roots inside it.
    std::unordered_set<const Transform*> queued(roots_.begin(), roots_.end());
    std::vector<Ref<RectTransform>> todo;
    for (RectTransform* root : roots_) {
        bool covered = false;
        for (const Transform* up = root->Parent(); up && !covered; up = up->Parent()) {
            covered = queued.count(up) > 0;
        }
        if (!covered) {
            todo.emplace_back(root);
        }
    }
    roots_.clear();
    ++rebuilding_;
    struct Done {
        int& depth;
        ~Done() { --depth; }
    } done{rebuilding_};
    for (auto& ref : todo) {
        // Resolved one by one: a failing layout ends only its own rebuild.
        if (RectTransform* root = ref.Get()) {
            Engine::Guarded([root] { LayoutRebuilder::ForceRebuildLayoutImmediate(*root); });
            ++lastRebuilds_;
        }
    }
}

} // namespace engine
