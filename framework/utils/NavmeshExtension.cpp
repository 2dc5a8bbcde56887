/*
 * Judges arrival with a strict comparison: stopping distance 1 and threshold 0.5 accept 1.4, not
 * 1.5.
 */
#include "framework/utils/NavmeshExtension.h"

#include "framework/utils/NavigationAgent.h"

namespace Sorvane::Utils {

bool NavmeshExtension::IsReachDestination(const NavigationAgent& agent, float threshold) {
    return !agent.pathPending && agent.remainingDistance < agent.stoppingDistance + threshold;
}

} // namespace Sorvane::Utils
