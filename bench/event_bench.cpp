// Cost of publishing on the event bus, with a count of heap allocations made while publishing.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <vector>

#include "framework/event/EventSystem.h"

namespace {

using Kelvo::Event::EventSystem;

// A listener with three parameter lists. The benchmarks read its fields after the run, which keeps
// the handlers' work observable.
struct Counter {
    long long calls = 0;
    float last = 0;
    void OnChanged() { ++calls; }
    void OnApproval(float value) { last = value; }
    void OnLevelUp(int station, int level) { calls += station + level; }
};

// Reports time per listener and allocations per publication; fails on any allocation.
template <class Publish>
void Run(benchmark::State& state, int listeners, Publish publish) {
    // Taken after the listeners were added, so their registration is not counted.
    const long long before = benchsupport::allocations;
    for (auto _ : state) publish();
    const long long made = benchsupport::allocations - before;
    // The rate is listener calls per second, and inverting it gives seconds per call: 1,000,000
    // publications to 10 listeners in 0.05 s give 5e-9, or 5 ns.
    state.counters["ns_per_listener"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * listeners,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(made) / static_cast<double>(state.iterations());
    if (made != 0) state.SkipWithError("publishing allocated");
}

void BM_DispatchTenParameterless(benchmark::State& state) {
    // The bus is shared by the whole process, so listeners left on a key would add to the cost.
    EventSystem::RemoveAllListener();
    // Sized up front, because the bus is given the elements' addresses and growing the vector
    // would move them.
    std::vector<Counter> counters(10);
    for (Counter& c : counters) EventSystem::AddListener<&Counter::OnChanged>("OnMoneyChanged", &c);
    // Another key in the map, as in the game.
    EventSystem::AddListener<&Counter::OnChanged>("OnGemChanged", &counters[0]);
    Run(state, 10, [] { EventSystem::Dispatch("OnMoneyChanged"); });
    benchmark::DoNotOptimize(counters[9].calls);
    // Must come before counters goes out of scope, since the listeners were registered with
    // pointers into it.
    EventSystem::RemoveAllListener();
}
BENCHMARK(BM_DispatchTenParameterless);

void BM_DispatchIntToFloatListener(benchmark::State& state) {
    EventSystem::RemoveAllListener();
    Counter c;
    EventSystem::AddListener<&Counter::OnApproval>("OnApprovalChanged", &c);
    int value = 0;
    // Publishes an int to a listener that takes a float, so the cost includes the conversion.
    Run(state, 1, [&value] { EventSystem::Dispatch("OnApprovalChanged", ++value); });
    benchmark::DoNotOptimize(c.last);
    EventSystem::RemoveAllListener();
}
BENCHMARK(BM_DispatchIntToFloatListener);

// The level-up key holds listeners of another parameter list too; those are skipped.
void BM_DispatchTwoIntsAmongMixedListeners(benchmark::State& state) {
    EventSystem::RemoveAllListener();
    std::vector<Counter> counters(10);
    for (std::size_t i = 0; i < counters.size(); ++i) {
        // Even indices take two ints and odd ones none, five of each.
        if (i % 2 == 0)
            EventSystem::AddListener<&Counter::OnLevelUp>("OnStationLevelUp", &counters[i]);
        else
            EventSystem::AddListener<&Counter::OnChanged>("OnStationLevelUp", &counters[i]);
    }
    // All ten count as listeners, so the time per listener averages called and skipped ones.
    Run(state, 10, [] { EventSystem::Dispatch("OnStationLevelUp", 3, 2); });
    // Index 8 is the last listener called here; it gains 3 + 2 = 5 per publication.
    benchmark::DoNotOptimize(counters[8].calls);
    EventSystem::RemoveAllListener();
}
BENCHMARK(BM_DispatchTwoIntsAmongMixedListeners);

}  // namespace
