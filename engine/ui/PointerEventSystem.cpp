/*
 * Turns the frame's pointer state into down, up, click and drag calls on components. Enabled
 * raycasters register here; Process runs in the Update phase and drives Press, Move and Release.
 * Press picks the objects for the down, click and drag roles and keeps them for the whole gesture,
 * and Release clears them. `data_` is the one event object passed to handlers, so it is updated
 * before each call, and `last_` holds the position that deltas are taken from.
 */
#include "engine/ui/PointerEventSystem.h"

#include <algorithm>

#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEventFilter.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

namespace {

// Checked when a target is searched for and again just before each call, so the answer may change
// in between.
bool Receives(const Component& c, PointerEventKind kind) {
    if (c.IsDestroying()) {
        return false;
    }
    if (auto* b = dynamic_cast<const Behaviour*>(&c); b && !b->IsActiveAndEnabled()) {
        return false;
    }
    if (!c.GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    auto* filter = dynamic_cast<const IPointerEventFilter*>(&c);
    return !filter || filter->AcceptsPointerEvent(kind);
}

template <class I> bool Handles(const GameObject& go, PointerEventKind kind) {
    for (auto& c : go.Components()) {
        if (dynamic_cast<I*>(c.get()) && Receives(*c, kind)) {
            return true;
        }
    }
    return false;
}

// The search includes `start` itself, and a null start, as when nothing is under the pointer,
// gives none.
template <class I> GameObject* Nearest(GameObject* start, PointerEventKind kind) {
    for (GameObject* go = start; go; go = go->Parent()) {
        if (Handles<I>(*go, kind)) {
            return go;
        }
    }
    return nullptr;
}

// Any one of the three drag interfaces is enough, so an object that only implements IDragHandler
// can still be dragged.
GameObject* NearestDragTarget(GameObject* start) {
    for (GameObject* go = start; go; go = go->Parent()) {
        if (Handles<IBeginDragHandler>(*go, PointerEventKind::BeginDrag) ||
            Handles<IDragHandler>(*go, PointerEventKind::Drag) ||
            Handles<IEndDragHandler>(*go, PointerEventKind::EndDrag)) {
            return go;
        }
    }
    return nullptr;
}

/// Calls `fn` on every component of the object that takes the event. Components are resolved one by one,
/// as a handler may destroy its neighbours.
template <class I, class Fn> void Send(const Ref<GameObject>& target, PointerEventKind kind, Fn&& fn) {
    GameObject* go = target.Get();
    if (!go) {
        return;
    }
    std::vector<Ref<Component>> components;
    for (auto& c : go->Components()) {
        if (dynamic_cast<I*>(c.get())) {
            components.emplace_back(c.get());
        }
    }
    for (auto& ref : components) {
        Component* c = ref.Get();
        // An earlier handler may have destroyed or disabled this component, or made its filter
        // refuse the event.
        if (c && Receives(*c, kind)) {
            I* handler = dynamic_cast<I*>(c);
            Engine::Guarded([&] { fn(*handler); });
        }
    }
}

} // namespace

PointerEventSystem::PointerEventSystem(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Update, [this] { Process(); });
}

void PointerEventSystem::AddRaycaster(GraphicRaycaster& raycaster) {
    raycasters_.emplace_back(&raycaster);
}

void PointerEventSystem::RemoveRaycaster(GraphicRaycaster& raycaster) {
    raycasters_.erase(std::remove(raycasters_.begin(), raycasters_.end(), Ref<GraphicRaycaster>(&raycaster)),
                      raycasters_.end());
}

void PointerEventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastHit>& out) {
    out.clear();
    // Looping over a copy keeps the iteration valid if raycasters are added or removed meanwhile.
    std::vector<Ref<GraphicRaycaster>> snapshot = raycasters_;
    std::vector<RaycastHit> hits;
    for (auto& ref : snapshot) {
        if (GraphicRaycaster* r = ref.Get(); r && r->IsActiveAndEnabled()) {
            r->Raycast(screenPoint, hits);
            out.insert(out.end(), hits.begin(), hits.end());
        }
    }
    // Each raycaster's hits come sorted, but hits of different canvases must still be merged. Ties
    // keep the order in which raycasters were registered.
    std::stable_sort(out.begin(), out.end(), RaycastHit::DrawsAbove);
}

RaycastHit PointerEventSystem::TopHit(Vector2 position) {
    std::vector<RaycastHit> hits;
    RaycastAll(position, hits);
    return hits.empty() ? RaycastHit{} : hits.front();
}

void PointerEventSystem::Process() {
    InputState& input = engine_.Input();
    Vector2 position = input.PointerPosition();
    // A tap that starts and ends within one frame shows as down but not held, and gets Press and
    // Release in the same call.
    if (input.PointerDown()) {
        if (pressing_) {
            // The earlier press ended within this frame, before the new one.
            Release(position);
        }
        Press(position);
        if (!input.PointerHeld()) {
            Release(position);
        }
    } else if (pressing_) {
        Move(position);
        if (!input.PointerHeld()) {
            Release(position);
        }
    }
}

void PointerEventSystem::Press(Vector2 position) {
    // Starts from fresh data so that no drag flag, delta or object of the previous press carries
    // over.
    data_ = PointerEventData{};
    data_.SetPosition(position);
    data_.SetPressPosition(position);
    RaycastHit hit = TopHit(position);
    data_.SetCurrentRaycast(hit);
    data_.SetPressRaycast(hit);
    data_.SetEligibleForClick(true);
    pressing_ = true;
    last_ = position;

    GameObject* over = hit.GetGameObject();
    GameObject* down = Nearest<IPointerDownHandler>(over, PointerEventKind::Down);
    // The roles are found separately and may fall on different objects: a press on a button inside
    // a draggable list can give the button the click and the list the drag.
    click_ = Nearest<IPointerClickHandler>(over, PointerEventKind::Click);
    drag_ = NearestDragTarget(over);
    // Without a down handler the click object stands in as the pressed object. It gets no down
    // call, but can still receive the up call.
    press_ = down ? Ref<GameObject>(down) : click_;
    data_.SetPressedObject(press_.Get());
    data_.SetDragObject(drag_.Get());
    Send<IPointerDownHandler>(press_, PointerEventKind::Down,
                              [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void PointerEventSystem::Move(Vector2 position) {
    Vector2 delta = position - last_;
    last_ = position;
    data_.SetPosition(position);
    data_.SetDelta(delta);
    bool moved = delta.SqrMagnitude() > 0;
    // A pointer at rest keeps its last hit and costs no new raycast.
    if (moved) {
        data_.SetCurrentRaycast(TopHit(position));
    }
    // Distance is measured from where the press began, so slow movement adds up: with a threshold
    // of 10 and steps of 4 in one direction, the drag begins on the third step, at 12.
    if (drag_ && !data_.IsDragging() && (position - data_.PressPosition()).Magnitude() >= dragThreshold_) {
        data_.SetDragging(true);
        Send<IBeginDragHandler>(drag_, PointerEventKind::BeginDrag,
                                [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // When another object takes over the drag, the pressed object gets its up call now.
        // Clearing `press_` keeps Release from sending a second one.
        if (!(press_ == drag_)) {
            Send<IPointerUpHandler>(press_, PointerEventKind::Up,
                                    [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            press_.Reset();
            data_.SetPressedObject(nullptr);
        }
        // An object that handles both click and drag stays eligible, so it can get a click as well
        // as the end of the drag.
        if (!(click_ == drag_)) {
            data_.SetEligibleForClick(false);
        }
    }
    // The frame that begins the drag also sends the first drag call if the pointer moved, so that
    // frame's delta is not lost.
    if (data_.IsDragging() && moved) {
        Send<IDragHandler>(drag_, PointerEventKind::Drag, [this](IDragHandler& h) { h.OnDrag(data_); });
    }
}

void PointerEventSystem::Release(Vector2 position) {
    // Usually zero, because Move has just run with the same position. It can be non-zero when a
    // new press arrives while the earlier one is still open, as Process then skips Move.
    data_.SetDelta(position - last_);
    last_ = position;
    data_.SetPosition(position);
    RaycastHit hit = TopHit(position);
    data_.SetCurrentRaycast(hit);
    // Cleared before the handlers run, so the gesture already counts as over for Process.
    pressing_ = false;

    Send<IPointerUpHandler>(press_, PointerEventKind::Up, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // Looked up after the up calls, so an up handler that disables the click component also stops
    // the click.
    GameObject* clickHere = Nearest<IPointerClickHandler>(hit.GetGameObject(), PointerEventKind::Click);
    // Compares the handling objects, not the graphics hit: pressing a button's label and releasing
    // over its icon still clicks the button.
    if (data_.EligibleForClick() && click_ && clickHere == click_.Get()) {
        Send<IPointerClickHandler>(click_, PointerEventKind::Click,
                                   [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.IsDragging()) {
        Send<IEndDragHandler>(drag_, PointerEventKind::EndDrag, [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    // The flags are reset last because up, click and end-drag handlers can read them from `data_`.
    data_.SetDragging(false);
    data_.SetEligibleForClick(false);
    press_.Reset();
    click_.Reset();
    drag_.Reset();
}

} // namespace engine
