/*
 * Runs submitted jobs one at a time on a writer thread that the first Submit starts. The mutex
 * guards the queue and the flags; `wake_` tells the thread of work, and `idle_` tells Drain that
 * the queue is empty and no job is running. Process ids are compared because a forked child
 * inherits the memory but not the thread.
 */
#include "engine/platform/WriteQueue.h"

#include <unistd.h>

#include <exception>

#include "engine/base/Log.h"

namespace engine {

WriteQueue::~WriteQueue() {
    Drain();
    std::unique_lock lock(mutex_);
    if (thread_ && threadProcess_ == static_cast<int64_t>(getpid())) {
        stopping_ = true;
        lock.unlock();
        wake_.notify_all();
        thread_->join();
    } else if (thread_) {
        (void)thread_.release(); // the parent's thread: not ours to join
    }
}

void WriteQueue::StartIfNeeded() {
    const auto self = static_cast<int64_t>(getpid());
    if (thread_ && threadProcess_ == self) {
        return;
    }
    if (thread_) {
        // Forked: the parent's thread does not exist here and its jobs are the parent's to write.
        (void)thread_.release();
        // The fork may have copied these while the parent's thread held or waited on them, so they
        // are built anew without running destructors.
        new (&mutex_) std::mutex();
        new (&wake_) std::condition_variable();
        new (&idle_) std::condition_variable();
        for (auto& job : queue_) {
            (void)job.release();
        }
        queue_.clear();
        running_ = false;
    }
    threadProcess_ = self;
    thread_ = std::make_unique<std::thread>([this] { Work(); });
}

void WriteQueue::Submit(std::unique_ptr<Job> job) {
    StartIfNeeded();
    {
        std::lock_guard lock(mutex_);
        // Only the last queued job is offered the new one. A running job has already left the
        // queue, so it cannot absorb anything.
        if (!queue_.empty() && queue_.back()->Owner() == job->Owner() && queue_.back()->Absorb(*job)) {
            // No wake-up is needed: the absorbing job is still queued and was announced itself.
            return;
        }
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WriteQueue::Drain() {
    if (!thread_ || threadProcess_ != static_cast<int64_t>(getpid())) {
        return; // nothing was submitted in this process
    }
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since the job being written has already been popped.
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

size_t WriteQueue::Outstanding() {
    if (!thread_ || threadProcess_ != static_cast<int64_t>(getpid())) {
        return 0;
    }
    std::lock_guard lock(mutex_);
    return queue_.size() + (running_ ? 1 : 0);
}

void WriteQueue::SetBeforeJobHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    beforeJob_ = std::move(hook);
}

void WriteQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return; // stopping, and nothing left
        }
        std::unique_ptr<Job> job = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        // Copied under the lock and called without it, so a slow hook or job does not block
        // Submit.
        std::function<void()> hook = beforeJob_;
        lock.unlock();
        if (hook) {
            hook();
        }
        try {
            job->Run();
        } catch (const std::exception& e) {
            Log::Error(std::string("A background write failed: ") + e.what());
        }
        // Destroyed before `running_` is cleared, so the job's destructor has also finished when
        // Drain returns.
        job.reset();
        lock.lock();
        running_ = false;
        if (queue_.empty()) {
            idle_.notify_all();
        }
    }
}

} // namespace engine
