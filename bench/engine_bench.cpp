// Frame cost of the engine core: 10,000 enabled components with Update and 1,000 live
// sequences (goal: at most 1 ms per frame).
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

struct Ticker : engine::Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

engine::Sequence Waiter() {
    for (;;) co_await engine::NextFrame{};
}

void BM_FrameWithComponentsAndSequences(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    const int components = static_cast<int>(state.range(0));
    const int sequences = static_cast<int>(state.range(1));
    engine::GameObject* root = engine::GameObject::Create("Root");
    std::vector<Ticker*> tickers;
    for (int i = 0; i < components; ++i) {
        // A realistic shape: a few levels of nesting.
        engine::GameObject* parent = root;
        if (i % 10 != 0 && !tickers.empty()) parent = tickers[(i / 10) * 10]->gameObject();
        tickers.push_back(engine::GameObject::Create("T", parent->transform())->AddComponent<Ticker>());
    }
    for (int i = 0; i < sequences; ++i) tickers[i % tickers.size()]->StartCoroutine(Waiter());
    engine::Engine::Frame(1.0f / 60.0f);  // Starts
    for (auto _ : state) engine::Engine::Frame(1.0f / 60.0f);
    state.counters["components"] = components;
    state.counters["sequences"] = sequences;
    engine::Engine::ResetWorld();
}
BENCHMARK(BM_FrameWithComponentsAndSequences)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
