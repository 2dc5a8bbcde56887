/*
 * Wraps a wait and an optional callback in a coroutine and starts it on the given component, which
 * returns the handle. The public methods only move their arguments into the matching coroutine.
 */
#include "framework/utils/ComponentExtension.h"

#include "engine/core/Behaviour.h"

namespace Sorvane::Utils {

namespace {
// Parameters by value: they live in the routine's frame.
engine::Routine DelaySeconds(float time, bool realTime, std::function<void()> callback) {
    if (realTime) {
        co_await engine::WaitRealSeconds(time);
    } else {
        co_await engine::WaitSeconds(time);
    }
    // Calling an empty std::function throws, so a missing callback is skipped and the routine just
    // ends.
    if (callback) {
        callback();
    }
}

engine::Routine DelayFrames(int frame, std::function<void()> callback) {
    co_await engine::WaitFrames(frame);
    if (callback) {
        callback();
    }
}

engine::Routine DelayUntil(std::function<bool()> condition, std::function<void()> callback) {
    co_await engine::WaitUntil(std::move(condition));
    if (callback) {
        callback();
    }
}
} // namespace

engine::RoutineHandle ComponentExtension::Delay(engine::Behaviour& component, float time, bool realTime,
                                                std::function<void()> callback) {
    return component.StartRoutine(DelaySeconds(time, realTime, std::move(callback)));
}

// The argument list picks the overload: Delay(c, 2, callback) waits two frames, while Delay(c, 2,
// false, callback) waits two scaled seconds.
engine::RoutineHandle ComponentExtension::Delay(engine::Behaviour& component, int frame,
                                                std::function<void()> callback) {
    return component.StartRoutine(DelayFrames(frame, std::move(callback)));
}

// The routine holds both functions while it waits, so anything they capture by reference must live
// that long.
engine::RoutineHandle ComponentExtension::WaitUntil(engine::Behaviour& component, std::function<bool()> condition,
                                                    std::function<void()> callback) {
    return component.StartRoutine(DelayUntil(std::move(condition), std::move(callback)));
}

} // namespace Sorvane::Utils
