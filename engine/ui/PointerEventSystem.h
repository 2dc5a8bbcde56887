#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerEventKind.h"
#include "engine/ui/RaycastHit.h"

namespace engine {

class GraphicRaycaster;

/// Turns the primary pointer (Engine::Input) into user-interface events, once per frame in the update
/// phase, right after the components' per-frame callbacks: a press seen by per-frame polling reaches the
/// handlers in the same frame.
///
/// A press goes to the topmost graphic under the pointer (every enabled raycaster asked, topmost first),
/// then to the nearest object at or above it with a component that handles it; every such component on
/// that object receives it. A handler component must be enabled on an active object, and may refuse an
/// event through IPointerEventFilter.
/// - down: to the nearest down handler; the pressed object is that object, else the nearest click handler.
/// - up: to the pressed object, wherever the pointer is by then.
/// - click: to the nearest click handler above the press, when the release finds the same one.
/// - drag: the nearest object handling begin drag, drag or end drag above the press gets begin drag once
///   the pointer is `DragThreshold` pixels from where the press began, then drag on every movement, then
///   end drag at the release. When that object is not the pressed object, the pressed object gets its up
///   as the drag begins; when it is not the click handler, the press no longer clicks.
/// Within a frame the events follow the input's order: a press and release in one frame (a tap) give
/// down, up and click. A failure in a handler ends that call only.
class PointerEventSystem : public EngineService {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    explicit PointerEventSystem(Engine& engine);
    static PointerEventSystem& Current() { return Engine::Current().GetService<PointerEventSystem>(); }

    /// Distance in screen pixels the pointer must travel from the press before a drag begins.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    /// Graphics under the screen point over every enabled raycaster, topmost first; replaces `out`.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastHit>& out);
    bool IsPressing() const { return pressing_; }
    /// The event data of the press in progress (or of the last one).
    const PointerEventData& CurrentData() const { return data_; }

    /// Reads the input and delivers this frame's events; the update-phase hook calls it.
    void Process();

    // Called by the raycasters as they are enabled and disabled.
    void AddRaycaster(GraphicRaycaster& raycaster);
    void RemoveRaycaster(GraphicRaycaster& raycaster);

private:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    RaycastHit TopHit(Vector2 position);

    Engine& engine_;
    std::vector<Ref<GraphicRaycaster>> raycasters_;
    float dragThreshold_ = kDefaultDragThreshold;
    PointerEventData data_;
    bool pressing_ = false;
    Ref<GameObject> press_;
    Ref<GameObject> click_;
    Ref<GameObject> drag_;
    Vector2 last_;
};

} // namespace engine
