#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class ParticleSystem;

/// Advances the animators and particle systems of one engine once a frame, in the animation phase, each
/// on scaled or unscaled frame time as it asks. A pass walks a snapshot of the lists: one added during
/// the pass starts next frame, one removed during it is skipped.
class AnimationDriver : public EngineService {
public:
    explicit AnimationDriver(Engine& engine);
    static AnimationDriver& Current() { return Engine::Current().GetService<AnimationDriver>(); }

    // Called by the components as they are enabled and disabled.
    void Register(Animator& animator);
    void Unregister(const Animator& animator);
    void Register(ParticleSystem& system);
    void Unregister(const ParticleSystem& system);

private:
    void Advance();

    Engine& engine_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ParticleSystem>> particles_;
};

} // namespace engine
