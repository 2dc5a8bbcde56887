#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"

namespace engine {

enum class AnimatorUpdateMode : int32_t { Normal = 0, UnscaledTime = 1 };

/// A small state machine driven by named triggers. Each frame (animation phase) the time in the current
/// state advances, then at most one transition is taken: the any-state transitions first, then those of
/// the current state, each group in the order added. A trigger stays set until a transition uses it or
/// it is reset. Every trigger set is also kept in a log, for tests and headless runs.
/// Disabling the animator (or deactivating its object) returns it to the default state and clears the
/// triggers, as a freshly shown object would be.
class Animator : public Behaviour {
public:
    /// Adds a state; the first one becomes the default. An empty or duplicate name throws ArgumentException.
    void AddState(std::string name);
    bool HasState(std::string_view name) const;
    const std::string& DefaultState() const { return default_; }
    /// Unknown names throw ArgumentException.
    void SetDefaultState(std::string_view name);
    /// From `from` to `to` when `trigger` is set (the trigger is used up). An empty trigger waits for
    /// `exitTime` seconds in `from` instead; with both, both are needed. Unknown states throw ArgumentException.
    void AddTransition(std::string_view from, std::string_view to, std::string trigger, float exitTime = -1);
    /// From whichever state (`to` itself included, which restarts it) when `trigger` is set.
    void AddAnyStateTransition(std::string_view to, std::string trigger);

    /// Sets the trigger. With a state model that no transition of which uses the name, logs a warning.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    /// Every trigger set, in order, since creation or the last ClearTriggerLog.
    const std::vector<std::string>& TriggerLog() const { return triggerLog_; }
    void ClearTriggerLog() { triggerLog_.clear(); }

    /// Name of the current state; empty without states.
    const std::string& CurrentState() const { return current_; }
    bool IsInState(std::string_view name) const { return !current_.empty() && current_ == name; }
    /// Seconds spent in the current state (times the speed).
    float StateTime() const { return stateTime_; }
    /// Enters a state at once, from its start. Unknown names throw ArgumentException.
    void Play(std::string_view state);
    /// Raised with the state's name each time a state is entered by a transition or Play.
    CallbackList<std::string>& OnStateEntered() { return stateEntered_; }

    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    /// Multiplies the time that passes in a state.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    /// One step: `dt` seconds pass in the current state, then at most one transition is taken.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Transition {
        std::string from; // empty: any state
        std::string to;
        std::string trigger;
        float exitTime;
    };
    void CheckState(std::string_view name) const;
    void Enter(const std::string& state);
    bool Ready(const Transition& t) const;

    std::vector<std::string> states_;
    std::string default_;
    std::vector<Transition> transitions_;
    std::vector<std::string> triggers_;
    std::vector<std::string> triggerLog_;
    std::string current_;
    float stateTime_ = 0;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    CallbackList<std::string> stateEntered_;
};

} // namespace engine
