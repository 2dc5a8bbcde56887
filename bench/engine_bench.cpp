#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace {

class EmptyUpdate : public engine::Behaviour {
public:
    void OnUpdate() override { benchmark::ClobberMemory(); }
};

// One frame of N behaviours that each have an (empty) per-frame callback.
void BM_FrameEmptyBehaviours(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine eng;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject::Create("b").AddComponent<EmptyUpdate>();
    }
    eng.Step(); // first-frame callbacks
    for (auto _ : state) {
        eng.Step();
    }
    // A rate of behaviours per nanosecond, inverted: nanoseconds per behaviour.
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameEmptyBehaviours)->Arg(2000);

} // namespace

BENCHMARK_MAIN();
