/*
 * Shifts sorting orders across a particle hierarchy, but sets the stop action on the given system
 * alone.
 */
#include "framework/utils/ParticleExtension.h"

#include "engine/core/GameObject.h"

namespace Sorvane::Utils {

void ParticleExtension::SetSortingOrder(engine::ParticleSystem& particle, int32_t sortingOrder) {
    for (engine::ParticleSystem* ps : particle.GetComponentsInChildren<engine::ParticleSystem>(false)) {
        // Relative, so calls add up: passing 5 twice takes orders 0 and 2 to 10 and 12.
        ps->SetSortingOrder(ps->SortingOrder() + sortingOrder);
    }
}

void ParticleExtension::SetStopAction(engine::ParticleSystem& particle, engine::ParticleStopAction stopAction) {
    particle.SetStopAction(stopAction);
}

} // namespace Sorvane::Utils
