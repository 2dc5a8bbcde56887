#pragma once

namespace Sorvane::Utils {

/// The state of a path-following agent that NavmeshExtension reads. The engine has no navigation; this is
/// the least of one, for code that keeps its own agents.
struct NavigationAgent {
    /// A path is still being computed.
    bool pathPending = false;
    /// Distance left along the current path.
    float remainingDistance = 0;
    /// Distance from the destination at which the agent stops.
    float stoppingDistance = 0;
};

} // namespace Sorvane::Utils
