/*
 * Finds the graphics of one canvas under a screen point by walking the tree from the root canvas
 * down and testing rectangles. Starting at the root lets groups and masks above a nested canvas
 * take effect and numbers graphics across all canvases of the tree. Group effect, owning canvas
 * and clipping are passed down by value, so siblings don't affect each other, while the depth
 * counter and output list are shared through one Walk.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteMask.h"

namespace engine {

namespace {

// State shared by the whole walk: the inputs, the values copied into each hit, and `depth`, the
// number of graphics met so far.
struct Walk {
    const Canvas* target;
    const Camera* camera;
    Vector2 point;
    GraphicRaycaster* raycaster;
    int sortingOrder;
    bool overlay;
    uint64_t rootSequence;
    std::vector<RaycastHit>* out;
    int depth = 0;
};

template <class T> T* FirstOn(const GameObject& go) {
    for (auto& c : go.Components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsActiveAndEnabled()) {
            return t;
        }
    }
    return nullptr;
}

} // namespace

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::EventCamera() const {
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastHit>& out) {
    out.clear();
    Canvas* canvas = GetCanvas();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled()) {
        return;
    }
    Canvas& root = canvas->RootCanvas();
    root.RefreshRootPlacement();
    Camera* camera = canvas->EventCamera();
    if (camera) {
        Vector3 v = camera->ScreenToViewportPoint({screenPoint.x, screenPoint.y, 0});
        // Viewport coordinates run from 0 to 1 across the camera's view, so a point at x = 1.2
        // hits nothing here.
        if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) {
            return;
        }
    }

    Walk walk{canvas,          camera, screenPoint, this, canvas->EffectiveSortingOrder(), canvas->DrawsAsOverlay(),
              root.Sequence(), &out};
    // Groups above the root canvas apply too.
    const GameObject& rootObject = root.GetGameObject();
    // Read from the parent, not the root itself: Visit combines the root's own groups, which would
    // otherwise count twice.
    CanvasGroup::Effect above =
        rootObject.Parent() ? CanvasGroup::EffectAt(*rootObject.Parent()) : CanvasGroup::Effect{};

    struct Visitor {
        static void Visit(Walk& w, const GameObject& go, CanvasGroup::Effect effect, const Canvas* owner,
                          bool clipped) {
            if (!go.ActiveInHierarchy()) {
                return;
            }
            effect = CanvasGroup::Combine(effect, go);
            // An enabled nested canvas owns everything below it, so those graphics fail the
            // `owner` test further down but are still counted.
            if (const Canvas* c = FirstOn<Canvas>(go)) {
                owner = c;
            }
            // Set before the graphics loop, so a mask also clips graphics on its own object. Once
            // true, the flag stays true for the whole subtree, and a mask without a rectangle
            // clips everything under it.
            if (FirstOn<RectMask>(go) || FirstOn<SpriteMask>(go)) {
                auto* rt = dynamic_cast<const RectTransform*>(&go.GetTransform());
                if (!rt || !RectMath::RectangleContainsScreenPoint(*rt, w.point, w.camera)) {
                    clipped = true;
                }
            }
            for (auto& c : go.Components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g) {
                    continue;
                }
                // Counted before the filters, so a graphic that can't be hit still uses up a
                // number. Parents come before children and earlier siblings before later ones,
                // which keeps depths comparable between canvases of the same root.
                int depth = w.depth++;
                if (owner != w.target || clipped || !effect.blocksRaycasts || !g->IsActiveAndEnabled() ||
                    !g->RaycastTarget()) {
                    continue;
                }
                RectTransform* rt = g->GetRectTransform();
                Vector3 world;
                // The point is projected onto the rectangle's plane and then taken into its local
                // space, where rotation and scale drop out and a plain Contains is enough.
                if (!rt || !RectMath::ScreenPointToWorldPointInRectangle(*rt, w.point, w.camera, world) ||
                    !rt->GetRect().Contains(rt->InverseTransformPoint(world).xy())) {
                    continue;
                }
                RaycastHit hit;
                hit.graphic_ = g;
                hit.raycaster_ = w.raycaster;
                hit.screenPosition_ = w.point;
                hit.worldPosition_ = world;
                // Measured along the camera's forward direction, not in a straight line: a point 4
                // ahead and 3 to the side is at 4, not 5.
                hit.distance_ =
                    w.camera ? Vector3::Dot(world - w.camera->GetTransform().Position(), w.camera->Forward()) : 0.0f;
                hit.sortingOrder_ = w.sortingOrder;
                hit.depth_ = depth;
                hit.overlay_ = w.overlay;
                hit.rootSequence_ = w.rootSequence;
                w.out->push_back(hit);
            }
            for (auto& child : go.Children()) {
                Visit(w, *child, effect, owner, clipped);
            }
        }
    };
    Visitor::Visit(walk, rootObject, above, nullptr, false);
    std::stable_sort(out.begin(), out.end(), RaycastHit::DrawsAbove);
}

void GraphicRaycaster::OnEnable() {
    PointerEventSystem::Current().AddRaycaster(*this);
}

void GraphicRaycaster::OnDisable() {
    PointerEventSystem::Current().RemoveRaycaster(*this);
}

} // namespace engine
