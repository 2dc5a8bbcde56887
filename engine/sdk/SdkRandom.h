#pragma once
#include <cstdint>

#include "engine/base/Random.h"
#include "engine/core/Engine.h"

namespace engine::sdk {

/// The simulated SDKs' random stream (fill rates). Seeded from the engine's seed, so a run repeats, but apart
/// from the engine's own stream: SDK draws never shift the game's sequence of draws.
class SdkRandom : public EngineService {
public:
    explicit SdkRandom(Engine& engine) : random_(engine.GetOptions().seed ^ kSalt) {}
    static SdkRandom& Current() { return Engine::Current().GetService<SdkRandom>(); }

    /// True with probability `rate`; draws only when 0 < rate < 1, so "always" and "never" use no draws.
    bool Chance(double rate) {
        if (rate >= 1) {
            return true;
        }
        if (rate <= 0) {
            return false;
        }
        return random_.NextUInt32() < rate * 4294967296.0;
    }

private:
    static constexpr uint64_t kSalt = 0x5d4b1e7a9c3f2086ull;
    Random random_;
};

} // namespace engine::sdk
