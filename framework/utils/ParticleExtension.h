#pragma once
#include <cstdint>

#include "engine/anim/ParticleSystem.h"

namespace Sorvane::Utils {

class ParticleExtension {
public:
    ParticleExtension() = delete;

    /// Adds `sortingOrder` to the sorting order of every particle system on the object and its active
    /// children, so a whole effect moves up or down together.
    static void SetSortingOrder(engine::ParticleSystem& particle, int32_t sortingOrder);
    static void SetStopAction(engine::ParticleSystem& particle, engine::ParticleStopAction stopAction);
};

} // namespace Sorvane::Utils
