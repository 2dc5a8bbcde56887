/*
 * Runs a state machine whose states and triggers are plain names. Setup adds states first, since
 * transitions are checked against them; after that SetTrigger records requests and Advance acts on
 * them. Transitions and Play both go through Enter, which restarts the state's clock and tells the
 * listeners. While enabled, the animator is registered with AnimationDriver, which calls Advance.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationDriver.h"
#include "engine/base/Exception.h"
#include "engine/base/Log.h"

namespace engine {

void Animator::AddState(std::string name) {
    if (name.empty() || HasState(name)) {
        throw ArgumentException("Animator state name is empty or already used: '" + name + "'");
    }
    states_.push_back(std::move(name));
    if (default_.empty()) {
        default_ = states_.front();
    }
    // The first state is put in place directly, not through Enter, so listeners don't hear of it.
    if (current_.empty()) {
        current_ = default_;
        stateTime_ = 0;
    }
}

bool Animator::HasState(std::string_view name) const {
    return std::find(states_.begin(), states_.end(), name) != states_.end();
}

void Animator::CheckState(std::string_view name) const {
    if (!HasState(name)) {
        throw ArgumentException("Animator has no state '" + std::string(name) + "'");
    }
}

// Leaves the current state alone: with A current, making B the default shows once the animator is
// disabled, which returns it to B.
void Animator::SetDefaultState(std::string_view name) {
    CheckState(name);
    default_ = std::string(name);
}

void Animator::AddTransition(std::string_view from, std::string_view to, std::string trigger, float exitTime) {
    CheckState(from);
    CheckState(to);
    if (trigger.empty() && exitTime < 0) {
        throw ArgumentException("A transition needs a trigger or an exit time");
    }
    transitions_.push_back({std::string(from), std::string(to), std::move(trigger), exitTime});
}

void Animator::AddAnyStateTransition(std::string_view to, std::string trigger) {
    CheckState(to);
    if (trigger.empty()) {
        throw ArgumentException("An any-state transition needs a trigger");
    }
    // An empty `from` marks the any-state kind; it can't clash with a real state, as AddState
    // refuses empty names. The -1 means no exit time.
    transitions_.push_back({std::string(), std::string(to), std::move(trigger), -1});
}

// Setting a trigger twice before a step logs it twice but keeps it once, so it drives one
// transition.
void Animator::SetTrigger(std::string_view name) {
    triggerLog_.emplace_back(name);
    if (!IsTriggerSet(name)) {
        triggers_.emplace_back(name);
    }
    bool used =
        std::any_of(transitions_.begin(), transitions_.end(), [&](const Transition& t) { return t.trigger == name; });
    if (!states_.empty() && !used) {
        Log::Warning("Animator on '" + GetGameObject().Name() + "': no transition uses trigger '" + std::string(name) +
                     "'");
    }
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::Play(std::string_view state) {
    CheckState(state);
    Enter(std::string(state));
}

// State and clock change before the listeners run, so they already see the new state.
void Animator::Enter(const std::string& state) {
    current_ = state;
    stateTime_ = 0;
    stateEntered_.Invoke(state);
}

bool Animator::Ready(const Transition& t) const {
    if (!t.from.empty() && t.from != current_) {
        return false;
    }
    if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) {
        return false;
    }
    return t.exitTime < 0 || stateTime_ >= t.exitTime;
}

// Time beyond the exit time isn't carried over: with an exit time of 1, a state time of 0.95 and a
// step of 0.1 at speed 1, the next state still starts at 0.
void Animator::Advance(float dt) {
    if (current_.empty()) {
        return;
    }
    stateTime_ += dt * speed_;
    const Transition* chosen = nullptr;
    for (bool anyState : {true, false}) {
        for (auto& t : transitions_) {
            if (t.from.empty() == anyState && Ready(t)) {
                chosen = &t;
                break;
            }
        }
        if (chosen) {
            break;
        }
    }
    if (chosen) {
        Transition t = *chosen; // entering may run listeners that add transitions
        // Used up before Enter, so a listener that sets the same trigger again keeps it for the
        // next step.
        if (!t.trigger.empty()) {
            ResetTrigger(t.trigger);
        }
        Enter(t.to);
    }
}

void Animator::OnEnable() {
    AnimationDriver::Current().Register(*this);
}

// Without an engine or driver the unregistering is skipped, but the reset still happens. Listeners
// aren't told of the return to the default state, and the trigger log is kept.
void Animator::OnDisable() {
    if (Engine* e = Engine::TryCurrent()) {
        if (auto* driver = e->FindService<AnimationDriver>()) {
            driver->Unregister(*this);
        }
    }
    triggers_.clear();
    current_ = default_;
    stateTime_ = 0;
}

} // namespace engine
