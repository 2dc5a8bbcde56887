#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

/// One writer thread that runs durable writes in the order they were submitted, whatever store they belong to,
/// so that a write submitted after another never reaches the disk before it. The submitting thread hands over
/// a snapshot of what to write and goes on; Drain waits until everything submitted is written.
class WriteQueue {
public:
    class Job {
    public:
        explicit Job(const void* owner) : owner_(owner) {}
        virtual ~Job() = default;
        /// Writes; runs on the writer thread. Reports its own failures (logs them): nobody waits for a result.
        virtual void Run() = 0;
        /// Takes over a later job of the same owner submitted right behind this one, before either has started.
        /// False keeps them apart.
        virtual bool Absorb(Job& later) = 0;
        const void* Owner() const { return owner_; }

    private:
        const void* owner_;
    };

    WriteQueue() = default;
    /// Drains first: a write that was submitted is never dropped.
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    /// Queues the job behind every earlier one. When the last queued job, not yet started, has the same owner,
    /// it may take this one in: nothing else lies between them, so the order across owners stays.
    void Submit(std::unique_ptr<Job> job);
    /// Returns once every job submitted before the call has finished.
    void Drain();
    /// Jobs submitted and not yet finished.
    size_t Outstanding();

    /// Runs on the writer thread before each job (tests: a slow or stalled disk).
    void SetBeforeJobHook(std::function<void()> hook);

private:
    void Work();
    void StartIfNeeded();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::unique_ptr<Job>> queue_;
    bool running_ = false;
    bool stopping_ = false;
    std::function<void()> beforeJob_;
    std::unique_ptr<std::thread> thread_;
    /// The process that started the thread: a forked child has the queue's memory but not its thread.
    int64_t threadProcess_ = 0;
};

} // namespace engine
