#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;

/// Names a running routine; stale or finished handles are harmless to stop.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsNone() const { return id == 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class WaitKind : int32_t { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Frames, Until, Routine };

class Routine;

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    double until = 0;       // clock value at which a timed wait ends
    int64_t frame = 0;      // frame in which the wait began (or the frame it waits for)
    std::function<bool()> predicate;
    uint64_t waitFor = 0;   // routine id this one waits for
    uint64_t id = 0;        // own record id, set when started
    Behaviour* owner = nullptr;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct NestedAwaiter {
        Routine* child;
        uint64_t childId = 0;
        bool await_ready() noexcept { return false; }
        bool await_suspend(std::coroutine_handle<RoutinePromise> self);
        void await_resume() noexcept {}
    };
    struct HandleAwaiter {
        RoutineHandle handle;
        bool await_ready() const noexcept;
        bool await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
        void await_resume() noexcept {}
    };
    /// `co_await OtherRoutine()` starts it on the same owner and waits until it ends.
    NestedAwaiter await_transform(Routine&& child);
    /// `co_await handle` waits until that routine ends.
    HandleAwaiter await_transform(RoutineHandle handle) { return {handle}; }
    template <class A> A&& await_transform(A&& awaiter) { return std::forward<A>(awaiter); }
};

/// Return type of a frame-stepped routine: `Routine Fly() { co_await WaitSeconds(1); ... }`.
/// It runs when started on a component (Behaviour::StartRoutine), synchronously up to its first wait.
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsEmpty() const { return !h_; }
    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() { return std::exchange(h_, {}); }

private:
    void Reset() {
        if (h_) {
            h_.destroy();
            h_ = {};
        }
    }
    Handle h_;
};

inline Routine RoutinePromise::get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }

namespace detail {
int64_t CurrentFrame();
/// The frame whose end an end-of-frame wait begun now resumes at.
int64_t EndOfFrameTarget();
double ScaledClock();
double RealClock();
} // namespace detail

/// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().frame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

/// Resumes at the end of this frame, after destruction and rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
        h.promise().wait = WaitKind::EndOfFrame;
        h.promise().frame = detail::EndOfFrameTarget();
    }
    void await_resume() const noexcept {}
};

/// Waits this many seconds of scaled game time; never ends while the time scale is 0.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
        h.promise().wait = WaitKind::ScaledSeconds;
        h.promise().until = detail::ScaledClock() + seconds;
        h.promise().frame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

/// Waits this many seconds of real (unscaled) time.
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
        h.promise().wait = WaitKind::RealSeconds;
        h.promise().until = detail::RealClock() + seconds;
        h.promise().frame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

/// Waits this many frames.
struct WaitFrames {
    int frames;
    explicit WaitFrames(int n) : frames(n) {}
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
        h.promise().wait = WaitKind::Frames;
        h.promise().frame = detail::CurrentFrame() + frames;
    }
    void await_resume() const noexcept {}
};

/// Waits until the predicate holds; it is tested once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
        h.promise().wait = WaitKind::Until;
        h.promise().predicate = std::move(predicate);
        h.promise().frame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

/// Waits while the predicate holds.
inline WaitUntil WaitWhile(std::function<bool()> p) {
    return WaitUntil([p = std::move(p)] { return !p(); });
}

} // namespace engine
