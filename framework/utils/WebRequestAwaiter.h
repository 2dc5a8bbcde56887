#pragma once
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
}

namespace Sorvane::Utils {

/// Waits for a web GET of the engine's web client. Two ways to use it: give OnCompleted a continuation,
/// which runs once in the frame loop when the request is done (at once when it already is); or, inside a
/// routine, `co_await WebRequestExtensions::GetAwaiter(request);`.
class WebRequestAwaiter {
public:
    /// Watches the request's completion from now on.
    explicit WebRequestAwaiter(std::shared_ptr<engine::WebRequest> asyncOp);

    /// The request is done (succeeded, failed or aborted).
    bool IsCompleted() const;
    /// Stores the continuation, replacing one given before.
    void OnCompleted(std::function<void()> continuation);
    void GetResult() const {}

    // The C++ awaiter protocol, for engine routines.
    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<engine::RoutinePromise> routine) const;
    void await_resume() const {}

    /// Shared with the frame-loop watch, so a continuation outlives the awaiter that stored it.
    struct State {
        std::shared_ptr<engine::WebRequest> asyncOp;
        std::function<void()> continuation;
    };

private:
    std::shared_ptr<State> state_;
};

} // namespace Sorvane::Utils
