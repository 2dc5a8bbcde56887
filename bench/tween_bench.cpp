#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

// Counts heap allocations, to show that stepping tweens allocates nothing. Kept out of line so that
// the compiler pairs each allocation with operator delete, not with malloc.
namespace {
std::atomic<int64_t> allocations{0};
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Durations spread out so that tweens reach the ends of their passes in different frames.
float DurationOf(int i) {
    return 0.5f + 0.001f * static_cast<float>(i % 997);
}

void ReportPerTween(benchmark::State& state, int count, int64_t allocationsBefore) {
    // The per-iteration time divided by the number of tweens.
    state.counters["ns_per_tween"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations.load() - allocationsBefore) / static_cast<double>(state.iterations()));
}

/// Float tweens with OutBack writing through a setter into a plain array, as the game makes them,
/// advanced by the manager's per-frame update.
void BM_TweenUpdate(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine eng;
    auto& manager = eng.GetService<engine::TweenManager>();
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, DurationOf(i))
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    eng.Step(); // their first steps: start values read
    int64_t before = allocations.load();
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    ReportPerTween(state, count, before);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenUpdate)->Arg(10000);

/// The same work as a plain list of std::function steps, each easing its own progress with OutBack.
void BM_TweenBaselineFunction(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    std::vector<std::function<void(float)>> steps;
    steps.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        float duration = DurationOf(i);
        steps.emplace_back([v, duration, from = 0.0f, to = 1.0f, time = 0.0f, backwards = false](float dt) mutable {
            time += dt;
            if (time >= duration) {
                time -= duration;
                backwards = !backwards;
            }
            float p = time / duration;
            if (backwards) {
                p = 1.0f - p;
            }
            constexpr float c1 = 1.70158f;
            float u = p - 1.0f;
            float eased = 1.0f + u * u * ((c1 + 1.0f) * u + c1);
            *v = from + (to - from) * eased;
        });
    }
    int64_t before = allocations.load();
    for (auto _ : state) {
        for (auto& step : steps) {
            step(kFrame);
        }
        benchmark::ClobberMemory();
    }
    ReportPerTween(state, count, before);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenBaselineFunction)->Arg(10000);

/// Whole frames of an engine running the same tweens on transforms: the frame loop, the phase hook
/// and the checked target handles included.
void BM_TweenFrameOnTransforms(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine eng;
    for (int i = 0; i < count; ++i) {
        auto& go = engine::GameObject::Create("Coin");
        engine::Tweens::LocalMoveX(go.GetTransform(), 1.0f, DurationOf(i))
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    eng.Step();
    int64_t before = allocations.load();
    for (auto _ : state) {
        eng.Step();
    }
    ReportPerTween(state, count, before);
}
BENCHMARK(BM_TweenFrameOnTransforms)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
