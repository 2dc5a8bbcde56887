/*
 * Forwards routines, delayed calls and enabled-state changes to the current Engine, mostly passing
 * this component as their owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // The flag is stored before the engine syncs, so the sync sees the new value. Without a game
    // object only the flag and the visual mark change.
    enabled_ = enabled;
    MarkVisualChange();
    if (gameObject_) {
        Engine::Current().SyncBehaviour(*this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Engine::Current().StartRoutine(*this, std::move(routine)); }

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Current().StopRoutine(handle); }

void Behaviour::StopAllRoutines() { Engine::Current().StopRoutines(*this); }

void Behaviour::ScheduleInvoke(std::function<void()> fn, float delay, float repeat, std::string name) {
    Engine::Current().ScheduleInvoke(*this, std::move(fn), delay, repeat, std::move(name));
}

// The forms without a name pass true to mean all calls, which keeps them distinct from a search
// for an empty name.
void Behaviour::CancelInvoke() { Engine::Current().CancelInvokes(*this, {}, true); }
void Behaviour::CancelInvoke(std::string_view name) { Engine::Current().CancelInvokes(*this, name, false); }
bool Behaviour::IsInvoking() const { return Engine::Current().HasInvoke(*this, {}, true); }
bool Behaviour::IsInvoking(std::string_view name) const { return Engine::Current().HasInvoke(*this, name, false); }

} // namespace engine
