#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GraphicRaycaster;

/// One graphic under a screen point. Held weakly: it reads as none once the graphic is destroyed.
class RaycastHit {
public:
    RaycastHit() = default;

    Graphic* GetGraphic() const { return graphic_.Get(); }
    GameObject* GetGameObject() const {
        Graphic* g = graphic_.Get();
        return g ? &g->GetGameObject() : nullptr;
    }
    GraphicRaycaster* GetRaycaster() const { return raycaster_.Get(); }
    Vector2 ScreenPosition() const { return screenPosition_; }
    /// Where the ray met the graphic's plane, in world space.
    Vector3 WorldPosition() const { return worldPosition_; }
    /// Distance in front of the event camera; 0 for overlays.
    float Distance() const { return distance_; }
    /// The sorting order of the graphic's canvas as it draws.
    int SortingOrder() const { return sortingOrder_; }
    /// Draw index within its root canvas (hierarchy pre-order): higher draws later, so above.
    int Depth() const { return depth_; }
    bool DrawsAsOverlay() const { return overlay_; }
    explicit operator bool() const { return graphic_.IsAlive(); }

    /// Whether `a` is drawn above `b`: overlay canvases above the others, then the higher sorting order;
    /// within one root canvas the later draw, else the root canvas created later.
    static bool DrawsAbove(const RaycastHit& a, const RaycastHit& b) {
        if (a.overlay_ != b.overlay_) {
            return a.overlay_;
        }
        if (a.sortingOrder_ != b.sortingOrder_) {
            return a.sortingOrder_ > b.sortingOrder_;
        }
        if (a.rootSequence_ != b.rootSequence_) {
            return a.rootSequence_ > b.rootSequence_;
        }
        return a.depth_ > b.depth_;
    }

private:
    friend class GraphicRaycaster;

    Ref<Graphic> graphic_;
    Ref<GraphicRaycaster> raycaster_;
    Vector2 screenPosition_;
    Vector3 worldPosition_;
    float distance_ = 0;
    int sortingOrder_ = 0;
    int depth_ = 0;
    bool overlay_ = false;
    uint64_t rootSequence_ = 0;
};

} // namespace engine
