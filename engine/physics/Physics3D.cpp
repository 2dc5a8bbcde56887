/*
 * Finds overlapping 3D volumes in the fixed phase and tells trigger receivers what changed. Step
 * gathers the pairs that overlap now and compares them with pairs_, the set from the step before,
 * to choose enter, stay or exit. It stores the new set before Send calls any receiver, first for
 * one side of a pair and then for the other.
 */
#include "engine/physics/Physics3D.h"

#include <algorithm>

#include "engine/physics/ITriggerReceiver.h"

namespace engine {

Physics3D::Physics3D(Engine& engine) {
    engine.AddPhaseHook(FramePhase::Fixed, [this] { Step(); });
}

void Physics3D::Register(Collider3D& collider) {
    Unregister(collider);
    colliders_.emplace_back(collider);
}

void Physics3D::Unregister(Collider3D& collider) {
    ObjectId id = collider.Id();
    std::erase_if(colliders_, [id](const Ref<Collider3D>& r) { return r.Id() == id || !r.IsAlive(); });
    // Its pairs go too, so no exit is sent for a volume that leaves this way, and one that comes
    // back still overlapping starts again with an enter.
    std::erase_if(pairs_, [id](const Pair& p) { return p.a.Id() == id || p.b.Id() == id; });
}

bool Physics3D::AreTouching(const Collider3D& a, const Collider3D& b) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.Is(a.Id(), b.Id()); });
}

void Physics3D::Step() {
    std::vector<Collider3D*> live;
    for (auto& r : colliders_) {
        if (Collider3D* c = r.Get(); c && c->IsActiveAndEnabled()) {
            live.push_back(c);
        }
    }
    std::vector<Pair> now;
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            // Volumes on the same object are never paired; starting j after i visits each pair
            // once.
            if (&live[i]->GetGameObject() != &live[j]->GetGameObject() && live[i]->Overlaps(*live[j])) {
                now.push_back({live[i], live[j]});
            }
        }
    }

    struct Event {
        Kind kind;
        Pair pair;
    };
    std::vector<Event> events;
    for (auto& old : pairs_) {
        bool still = std::any_of(now.begin(), now.end(), [&](const Pair& p) { return p.Is(old.a.Id(), old.b.Id()); });
        if (!still) {
            events.push_back({Kind::Exit, old});
        }
    }
    for (auto& p : now) {
        bool known = std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& o) { return o.Is(p.a.Id(), p.b.Id()); });
        events.push_back({known ? Kind::Stay : Kind::Enter, p});
    }
    // Stored before any event is sent, so AreTouching answers for this step and a receiver that
    // disables a volume edits the new set. The events hold their own copies of the pairs.
    pairs_ = std::move(now);

    // Receivers may move, disable or destroy volumes: every event resolves its handles again.
    for (auto& e : events) {
        Send(e.kind, e.pair.a, e.pair.b);
        Send(e.kind, e.pair.b, e.pair.a);
    }
}

void Physics3D::Send(Kind kind, const Ref<Collider3D>& self, const Ref<Collider3D>& other) {
    Collider3D* c = self.Get();
    if (!c) {
        return;
    }
    // Handles are gathered first because a receiver may add or remove components, which would
    // disturb a loop over the live list.
    std::vector<Ref<Behaviour>> receivers;
    for (auto& comp : c->GetGameObject().Components()) {
        if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && dynamic_cast<ITriggerReceiver*>(b)) {
            receivers.emplace_back(b);
        }
    }
    for (auto& r : receivers) {
        Behaviour* b = r.Get();
        // Looked up again for each receiver, as the one before may have destroyed the other
        // volume.
        Collider3D* o = other.Get();
        if (!b || !o || !b->IsActiveAndEnabled()) {
            continue;
        }
        auto* receiver = dynamic_cast<ITriggerReceiver*>(b);
        Engine::Guarded([&] {
            switch (kind) {
            case Kind::Enter:
                receiver->OnTriggerEnter(*o);
                break;
            case Kind::Stay:
                receiver->OnTriggerStay(*o);
                break;
            case Kind::Exit:
                receiver->OnTriggerExit(*o);
                break;
            }
        });
    }
}

} // namespace engine
