#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::sdk {

/// Where the simulated SDKs put their answers so that they reach the game on the main thread, from the frame
/// loop, never inside the call that asked. Latency counts unscaled engine seconds: SDK answers do not stop when
/// the game sets the time scale to 0, and headless runs stay deterministic because the engine clock, not the
/// wall clock, decides. The queue drains in the update phase, after the per-frame callbacks.
class AnswerQueue : public EngineService {
public:
    explicit AnswerQueue(Engine& engine);
    static AnswerQueue& Current() { return Engine::Current().GetService<AnswerQueue>(); }

    /// Queues `answer` for the first drain at least `latencySeconds` after now (negative counts as 0). Answers
    /// run by due time, then in the order they were posted; one posted while the queue drains waits for the
    /// next frame. Each runs inside the engine's failure guard.
    void Post(double latencySeconds, std::function<void()> answer);
    size_t Pending() const { return items_.size(); }
    bool IsDelivering() const { return delivering_; }
    /// Drops every queued answer, those left in a drain under way included.
    void Clear();

private:
    struct Item {
        double due;
        uint64_t sequence;
        std::function<void()> answer;
    };
    void Drain();

    Engine& engine_;
    std::vector<Item> items_; // sorted by (due, sequence)
    uint64_t nextSequence_ = 0;
    uint64_t clearCount_ = 0;
    bool delivering_ = false;
};

} // namespace engine::sdk
