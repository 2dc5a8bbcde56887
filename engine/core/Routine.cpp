/*
 * Connects coroutine waits to the engine: awaiters record in the promise which routine is waited
 * for, and the clock helpers supply the frame and time values that the timed waits store.
 */
#include "engine/core/Routine.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace engine {

void RoutinePromise::unhandled_exception() {
    // Runs while the escaped exception is being handled, so a bare throw rethrows it to be sorted
    // by type. Once logged, the routine ends instead of passing the failure on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Unknown failure in a routine");
    }
}

RoutinePromise::NestedAwaiter RoutinePromise::await_transform(Routine&& child) { return NestedAwaiter{&child}; }

bool RoutinePromise::NestedAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> self) {
    auto& p = self.promise();
    // The owner is dereferenced here, so it must be set before the first nested await.
    RoutineHandle h = Engine::Current().StartRoutine(*p.owner, std::move(*child));
    if (!Engine::Current().IsRoutineRunning(h.id)) {
        return false; // finished synchronously: go on at once
    }
    p.wait = WaitKind::Routine;
    p.waitFor = h.id;
    return true;
}

bool RoutinePromise::HandleAwaiter::await_ready() const noexcept {
    return !Engine::Current().IsRoutineRunning(handle.id);
}

bool RoutinePromise::HandleAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
    self.promise().wait = WaitKind::Routine;
    self.promise().waitFor = handle.id;
    return true;
}

namespace detail {
int64_t CurrentFrame() { return Engine::Current().FrameCount(); }
int64_t EndOfFrameTarget() {
    Engine& e = Engine::Current();
    // Begun during the end-of-frame phase (or between frames), it means the next frame's end.
    bool late = e.CurrentPhase() == FramePhase::EndOfFrame || e.CurrentPhase() == FramePhase::FrameEnd;
    // In frame 10, a wait begun in the EndOfFrame phase targets 11, one begun in an earlier phase
    // 10.
    return e.FrameCount() + (late ? 1 : 0);
}
double ScaledClock() { return Engine::Current().GameTime(); }
double RealClock() { return Engine::Current().UnscaledTime(); }
} // namespace detail

} // namespace engine
