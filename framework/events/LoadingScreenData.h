#pragma once
#include <functional>
#include <string>

namespace Sorvane::Events {

/// A scene-loading request, carried by LoadingScreenEvent.
class LoadingScreenData {
public:
    /// True: the launching presentation with a progress bar; false: the short scene change.
    bool IsLaunching = false;
    /// Name of the scene to load.
    std::string Scene;
    /// Seconds the loading presentation stays at least.
    float MinLoadTime = 0;
    /// When set, the loaded scene is activated only once it answers true.
    std::function<bool()> LaunchCondition;
};

} // namespace Sorvane::Events
