/*
 * Keeps one list of animators and one of particle systems, and steps both from a single hook on
 * the animation phase. Components enter and leave the lists through Register and Unregister,
 * matched by object id, and Advance hands each active one the frame time it asked for.
 */
#include "engine/anim/AnimationDriver.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"

namespace engine {

namespace {

// Comparing ids makes a repeated Register harmless: a component listed twice would advance twice a
// frame.
template <class T> void Add(std::vector<Ref<T>>& list, T& item) {
    if (std::none_of(list.begin(), list.end(), [&](const Ref<T>& r) { return r.Id() == item.Id(); })) {
        list.emplace_back(item);
    }
}

// Also sweeps out references whose objects have died, whichever item is being removed.
template <class T> void Remove(std::vector<Ref<T>>& list, const T& item) {
    ObjectId id = item.Id();
    std::erase_if(list, [id](const Ref<T>& r) { return r.Id() == id || !r.IsAlive(); });
}

template <class T> bool Contains(const std::vector<Ref<T>>& list, ObjectId id) {
    return std::any_of(list.begin(), list.end(), [id](const Ref<T>& r) { return r.Id() == id; });
}

} // namespace

AnimationDriver::AnimationDriver(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Animations, [this] { Advance(); });
}

void AnimationDriver::Register(Animator& animator) {
    Add(animators_, animator);
}
void AnimationDriver::Unregister(const Animator& animator) {
    Remove(animators_, animator);
}
void AnimationDriver::Register(ParticleSystem& system) {
    Add(particles_, system);
}
void AnimationDriver::Unregister(const ParticleSystem& system) {
    Remove(particles_, system);
}

void AnimationDriver::Advance() {
    const float scaled = engine_.DeltaTime();
    const float unscaled = engine_.UnscaledDeltaTime();
    // Listeners run by a step may register or unregister components, which would invalidate
    // iterators into the live list.
    auto animators = animators_;
    for (auto& r : animators) {
        Animator* a = r.Get();
        if (a && a->IsActiveAndEnabled() && Contains(animators_, r.Id())) {
            float dt = a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled;
            Engine::Guarded([&] { a->Advance(dt); });
        }
    }
    // Copied after the animators have run, so a particle system that one of their listeners
    // registers still advances this frame.
    auto particles = particles_;
    for (auto& r : particles) {
        ParticleSystem* p = r.Get();
        if (p && p->IsActiveAndEnabled() && Contains(particles_, r.Id())) {
            float dt = p->UseUnscaledTime() ? unscaled : scaled;
            Engine::Guarded([&] { p->Advance(dt); });
        }
    }
}

} // namespace engine
