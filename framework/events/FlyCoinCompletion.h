#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"

namespace Sorvane::Events {

/// The completion of one coin flight, shared by everything that may end it. The raiser pays in the
/// completion, so it runs exactly once however the flight ends: when the coins land, or at once when the
/// flight is cut short.
class FlyCoinCompletion {
public:
    explicit FlyCoinCompletion(std::function<void()> action) : action_(std::move(action)) {}

    /// Runs the action on the first call only; a failure in it is logged and does not escape.
    void Run() {
        if (done_) {
            return;
        }
        done_ = true;
        std::function<void()> action = std::move(action_);
        action_ = nullptr;
        if (action) {
            engine::Engine::Guarded(action);
        }
    }
    bool Done() const { return done_; }

private:
    std::function<void()> action_;
    bool done_ = false;
};

} // namespace Sorvane::Events
