#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

/// A component with life-cycle callbacks, routines and delayed calls.
///
/// The engine calls the most derived override of each callback; a subclass that overrides one
/// replaces the base's callback of that kind and calls the base only if it means to.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    /// Runs the enable or disable callback inside the call when the effective state changes.
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return on_; }

    /// Starts a routine owned by this component; it runs up to its first wait before this returns.
    /// Starting one on an inactive object throws.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops that routine only; routines it started keep running.
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine owned by this component.
    void StopAllRoutines();

    /// Calls `method` after `delay` seconds of scaled time; `name` identifies it for cancelling.
    /// Dropped when this component is destroyed; still runs while disabled or inactive.
    template <class T> void Invoke(void (T::*method)(), float delay, std::string name) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        T* self = static_cast<T*>(this);
        ScheduleInvoke([self, method] { (self->*method)(); }, delay, -1.0f, std::move(name));
    }
    /// Like Invoke, then again every `rate` seconds.
    template <class T> void InvokeRepeating(void (T::*method)(), float delay, float rate, std::string name) {
        T* self = static_cast<T*>(this);
        ScheduleInvoke([self, method] { (self->*method)(); }, delay, rate, std::move(name));
    }
    /// Cancels every pending delayed call of this component.
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Life-cycle callbacks. Public so the engine can tell, per class, which ones are overridden.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    bool IsCreated() const { return created_; }
    bool IsStarted() const { return started_; }

protected:
    Behaviour() { isBehaviour_ = true; }

private:
    friend class GameObject;
    friend class Engine;
    void ScheduleInvoke(std::function<void()> fn, float delay, float repeat, std::string name);

    bool enabled_ = true;
    bool created_ = false; // creation callback has run
    bool on_ = false;      // enable callback has run without its disable
    bool started_ = false;
    uint8_t phases_ = 0; // which per-frame phases this class overrides
    bool inLists_ = false; // in the per-frame phase lists
};

namespace detail {
enum PhaseBits : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kStart = 8 };


/// Which per-frame callbacks T overrides; an override the engine cannot see counts as overridden.
template <class T> constexpr uint8_t PhasesOf() {
    uint8_t bits = 0;
    if constexpr (requires { &T::OnUpdate; }) {
        if (!std::is_same_v<decltype(&T::OnUpdate), void (Behaviour::*)()>) {
            bits |= kUpdate;
        }
    } else {
        bits |= kUpdate;
    }
    if constexpr (requires { &T::OnLateUpdate; }) {
        if (!std::is_same_v<decltype(&T::OnLateUpdate), void (Behaviour::*)()>) {
            bits |= kLateUpdate;
        }
    } else {
        bits |= kLateUpdate;
    }
    if constexpr (requires { &T::OnFixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Behaviour::*)()>) {
            bits |= kFixedUpdate;
        }
    } else {
        bits |= kFixedUpdate;
    }
    if constexpr (requires { &T::OnStart; }) {
        if (!std::is_same_v<decltype(&T::OnStart), void (Behaviour::*)()>) {
            bits |= kStart;
        }
    } else {
        bits |= kStart;
    }
    return bits;
}
} // namespace detail

} // namespace engine
