#pragma once
#include <functional>

#include "engine/core/Routine.h"

namespace engine {
class Behaviour;
}

namespace Sorvane::Utils {

/// Delays as routines owned by a component: they end early when it is destroyed or its object deactivated,
/// and starting one on an inactive object throws, as any routine does.
class ComponentExtension {
public:
    ComponentExtension() = delete;

    /// Waits `time` seconds (unscaled when realTime, else scaled), then calls `callback` if one is given.
    static engine::RoutineHandle Delay(engine::Behaviour& component, float time, bool realTime,
                                       std::function<void()> callback);
    /// Waits `frame` frames, then calls `callback` if given; with 0 or fewer frames it calls it at once.
    static engine::RoutineHandle Delay(engine::Behaviour& component, int frame, std::function<void()> callback);
    /// Waits until `condition` holds (tested once a frame), then calls `callback` if given.
    static engine::RoutineHandle WaitUntil(engine::Behaviour& component, std::function<bool()> condition,
                                           std::function<void()> callback);
};

} // namespace Sorvane::Utils
