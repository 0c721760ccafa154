// Cost of a state machine tick, with a count of heap allocations made while ticking.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "framework/common/Fsm.h"

namespace {

using Kelvo::Common::Fsm;
using Kelvo::Common::FsmStateRequest;
using Kelvo::Common::IFsmAnyState;
using Kelvo::Common::IFsmState;

class Work : public IFsmState {
public:
    void OnEnter() override { ++entries; }
    void OnExit() override {}
    void UpdateTick(float deltaTime) override { elapsed += deltaTime; }
    FsmStateRequest ShouldExit() override { return next; }

    FsmStateRequest next;
    float elapsed = 0;
    long long entries = 0;
};
class Rest : public Work {};
class Walk : public Work {};

// Like the game's any-states: asks every tick and never wants a change.
class Never : public IFsmAnyState {
public:
    FsmStateRequest ShouldExit() override { return std::nullopt; }
};

class Machine : public Fsm {
public:
    Machine() {
        std::vector<std::unique_ptr<IFsmState>> states;
        auto w = std::make_unique<Work>();
        auto r = std::make_unique<Rest>();
        work = w.get();
        rest = r.get();
        states.push_back(std::move(w));
        states.push_back(std::move(r));
        states.push_back(std::make_unique<Walk>());
        Init(std::move(states), std::make_unique<Never>());
    }
    Work* work;
    Work* rest;
};

template <class Tick>
void Run(benchmark::State& state, Tick tick) {
    const long long before = benchsupport::allocations;
    for (auto _ : state) tick();
    const long long made = benchsupport::allocations - before;
    state.counters["allocs_per_tick"] =
        static_cast<double>(made) / static_cast<double>(state.iterations());
    if (made != 0) state.SkipWithError("ticking allocated");
}

void BM_TickWithoutChange(benchmark::State& state) {
    Machine fsm;
    fsm.OnEnter();
    Run(state, [&fsm] { fsm.UpdateTick(0.016f); });
    benchmark::DoNotOptimize(fsm.work->elapsed);
}
BENCHMARK(BM_TickWithoutChange);

// Two states handing over to each other on every tick: one lookup and an exit/entry per tick.
void BM_TickWithChange(benchmark::State& state) {
    Machine fsm;
    fsm.work->next = IFsmState::StateType<Rest>();
    fsm.rest->next = IFsmState::StateType<Work>();
    fsm.OnEnter();
    Run(state, [&fsm] { fsm.UpdateTick(0.016f); });
    benchmark::DoNotOptimize(fsm.rest->entries);
}
BENCHMARK(BM_TickWithChange);

}  // namespace
