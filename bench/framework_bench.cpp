#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "framework/events/Event.h"
#include "framework/events/EventListener.h"
#include "framework/events/IEventListener.h"

/// What the baseline calls: like IEventListener, an interface other code could implement, so that the call
/// stays a real virtual call.
class BenchCallable {
public:
    virtual ~BenchCallable() = default;
    virtual void Call() = 0;
};

namespace {

/// The cheapest useful listener: it counts its own calls (one shared counter would measure the chain of
/// increments of one memory cell instead of the calls).
class CountingListener : public Sorvane::Events::IEventListener<> {
public:
    void OnEventRaised() override { ++count; }
    int64_t count = 0;
};

/// The same work behind a plain virtual call, for the baseline.
class CountingTarget : public BenchCallable {
public:
    void Call() override { ++count; }
    int64_t count = 0;
};

/// A second implementation, as listeners have several: with one alone the compiler replaces the virtual
/// call by a type test and the inlined body, and the baseline would no longer be a virtual call.
class SkippingTarget : public BenchCallable {
public:
    void Call() override { benchmark::ClobberMemory(); }
};

// One raise of a parameterless event to N registered listeners.
void BM_RaiseEvent(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine eng;
    auto& event = eng.CreateAsset<Sorvane::Events::Event>("Event");
    std::vector<std::unique_ptr<CountingListener>> listeners;
    for (int64_t i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<CountingListener>());
    }
    // Registered after all are made, as the baseline lays its objects out, so both walk the same memory.
    for (auto& l : listeners) {
        event.AddListener(l.get());
    }
    for (auto _ : state) {
        event.Raise();
    }
    int64_t count = 0;
    for (auto& l : listeners) {
        count += l->count;
    }
    benchmark::DoNotOptimize(count);
    state.counters["ns_per_listener"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaiseEvent)->Arg(1000);

// N virtual calls in a loop over separately allocated objects: what a raise is measured against.
void BM_RaiseBaselineVirtual(benchmark::State& state) {
    std::vector<std::unique_ptr<CountingTarget>> targets;
    for (int64_t i = 0; i < state.range(0); ++i) {
        targets.push_back(std::make_unique<CountingTarget>());
    }
    std::vector<BenchCallable*> calls;
    for (auto& t : targets) {
        calls.push_back(t.get());
    }
    SkippingTarget skipping;
    BenchCallable* other = &skipping;
    benchmark::DoNotOptimize(other);
    other->Call();
    for (auto _ : state) {
        for (BenchCallable* t : calls) {
            t->Call();
        }
        benchmark::ClobberMemory();
    }
    int64_t count = 0;
    for (auto& t : targets) {
        count += t->count;
    }
    benchmark::DoNotOptimize(count);
    state.counters["ns_per_listener"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaiseBaselineVirtual)->Arg(1000);

// For reference: the same raise through listener components with an empty authored response each.
void BM_RaiseEventToListenerComponents(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine eng;
    auto& event = eng.CreateAsset<Sorvane::Events::Event>("Event");
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto& go = engine::GameObject::Create("listener");
        go.SetActive(false);
        auto& listener = go.AddComponent<Sorvane::Events::EventListener>();
        listener.event = &event;
        go.SetActive(true);
    }
    for (auto _ : state) {
        event.Raise();
    }
}
BENCHMARK(BM_RaiseEventToListenerComponents)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
