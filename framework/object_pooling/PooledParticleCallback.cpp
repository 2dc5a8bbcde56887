#include "framework/object_pooling/PooledParticleCallback.h"

#include "framework/object_pooling/Pools.h"

namespace Sorvane::ObjectPooling {

void PooledParticleCallback::OnParticleSystemStopped() {
    StartRoutine(DeSpawnNextFrame_());
}

// The notification arrives inside the particle system's own stop step; the give-back, which deactivates
// the object, waits for the next frame.
engine::Routine PooledParticleCallback::DeSpawnNextFrame_() {
    co_await engine::NextFrame();
    pools->DeSpawn(GetGameObject(), false);
}

} // namespace Sorvane::ObjectPooling
