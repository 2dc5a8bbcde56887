#pragma once

namespace engine {

/// Implemented by behaviours that want to hear when the particle system on their object stops and its
/// stop action is Callback.
class IParticleStoppedReceiver {
public:
    virtual ~IParticleStoppedReceiver() = default;
    virtual void OnParticleSystemStopped() = 0;
};

} // namespace engine
