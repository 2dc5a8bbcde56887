/*
 * Runs a playback clock that is either going or stopped. Play resets it, Advance moves it on and
 * wraps or ends it, and both a timed end and Stop go through Finish, which carries out the stop
 * action. Enabling registers with the AnimationDriver and disabling unregisters.
 */
#include "engine/anim/ParticleSystem.h"

#include <cmath>
#include <vector>

#include "engine/anim/AnimationDriver.h"
#include "engine/anim/IParticleStoppedReceiver.h"
#include "engine/core/Engine.h"

namespace engine {

void ParticleSystem::Play() {
    if (playing_ || !IsActiveAndEnabled()) {
        return;
    }
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void ParticleSystem::Stop() {
    if (playing_) {
        Finish();
    }
}

void ParticleSystem::Advance(float dt) {
    if (!playing_) {
        return;
    }
    time_ += dt;
    if (time_ < duration_) {
        return;
    }
    if (loop_) {
        // Wrapping keeps the overshoot: with a duration of 5, a clock at 5.2 goes on from 0.2. A
        // zero duration must bypass fmod, which would give NaN.
        time_ = duration_ > 0 ? std::fmod(time_, duration_) : 0.0f;
    } else {
        time_ = duration_;
        Finish();
    }
}

void ParticleSystem::Finish() {
    // Cleared before the action runs, so a receiver calling Stop triggers no second action and one
    // calling Play can start again.
    playing_ = false;
    switch (stopAction_) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Callback: {
        // Receivers may add or remove components: snapshot, and resolve each again before its call.
        std::vector<Ref<Behaviour>> receivers;
        for (auto& c : GetGameObject().Components()) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && dynamic_cast<IParticleStoppedReceiver*>(b)) {
                receivers.emplace_back(b);
            }
        }
        for (auto& r : receivers) {
            Behaviour* b = r.Get();
            if (b && b->IsActiveAndEnabled()) {
                Engine::Guarded([b] { dynamic_cast<IParticleStoppedReceiver*>(b)->OnParticleSystemStopped(); });
            }
        }
        break;
    }
    case ParticleStopAction::Disable:
        GetGameObject().SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        Engine::Current().Destroy(&GetGameObject());
        break;
    }
}

void ParticleSystem::OnEnable() {
    AnimationDriver::Current().Register(*this);
    if (playOnEnable_) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    if (Engine* e = Engine::TryCurrent()) {
        if (auto* driver = e->FindService<AnimationDriver>()) {
            driver->Unregister(*this);
        }
    }
    // Written directly, since Finish would run the stop action.
    playing_ = false;
}

} // namespace engine
