#pragma once

namespace Sorvane::Utils {

struct NavigationAgent;

class NavmeshExtension {
public:
    NavmeshExtension() = delete;

    /// No path pending and the remaining distance below the stopping distance plus `threshold`.
    static bool IsReachDestination(const NavigationAgent& agent, float threshold);
};

} // namespace Sorvane::Utils
