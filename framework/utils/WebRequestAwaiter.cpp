#include "framework/utils/WebRequestAwaiter.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/WebClient.h"
#include "engine/platform/WebRequest.h"

namespace Sorvane::Utils {

namespace {

/// The web request has no completion event of its own (only the callback given when it starts), so the
/// awaiters' requests are checked once a frame, right after the client's poll has delivered completions.
class WebRequestWatch : public engine::EngineService {
public:
    explicit WebRequestWatch(engine::Engine& engine) {
        // The client's own hook must come first in the phase.
        engine.GetService<engine::WebClient>();
        engine.AddPhaseHook(engine::FramePhase::Update, [this] { Check(); });
    }

    void Add(std::shared_ptr<WebRequestAwaiter::State> state) { pending_.push_back(std::move(state)); }

private:
    void Check() {
        std::vector<std::shared_ptr<WebRequestAwaiter::State>> done;
        std::erase_if(pending_, [&](const auto& s) {
            if (!s->asyncOp->IsDone()) {
                return false;
            }
            done.push_back(s);
            return true;
        });
        // After the list is settled: a continuation may start new awaiters.
        for (auto& s : done) {
            if (auto continuation = std::exchange(s->continuation, nullptr)) {
                engine::Engine::Guarded(continuation);
            }
        }
    }

    std::vector<std::shared_ptr<WebRequestAwaiter::State>> pending_;
};

} // namespace

WebRequestAwaiter::WebRequestAwaiter(std::shared_ptr<engine::WebRequest> asyncOp)
    : state_(std::make_shared<State>(State{std::move(asyncOp), nullptr})) {
    if (!state_->asyncOp) {
        throw engine::ArgumentNullException("asyncOp");
    }
    if (!state_->asyncOp->IsDone()) {
        engine::Engine::Current().GetService<WebRequestWatch>().Add(state_);
    }
}

bool WebRequestAwaiter::IsCompleted() const { return state_->asyncOp->IsDone(); }

void WebRequestAwaiter::OnCompleted(std::function<void()> continuation) {
    if (IsCompleted()) {
        // Its completion may have been seen already: nothing would run it later.
        state_->continuation = nullptr;
        if (continuation) {
            continuation();
        }
        return;
    }
    state_->continuation = std::move(continuation);
}

void WebRequestAwaiter::await_suspend(std::coroutine_handle<engine::RoutinePromise> routine) const {
    // The engine resumes routines itself; a wait on the request's state fits its scheduler.
    engine::WaitUntil([op = state_->asyncOp] { return op->IsDone(); }).await_suspend(routine);
}

} // namespace Sorvane::Utils
