#pragma once
#include "engine/anim/IParticleStoppedReceiver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Sorvane::ObjectPooling {

class Pools;

/// Gives its object back to `pools` one frame after the particle system on the object has stopped
/// (the system's stop action must be the callback one).
class PooledParticleCallback : public engine::Behaviour, public engine::IParticleStoppedReceiver {
public:
    engine::Ref<Pools> pools;

    void OnParticleSystemStopped() override;

private:
    engine::Routine DeSpawnNextFrame_();
};

} // namespace Sorvane::ObjectPooling
