// Save store timings: one key saved and committed (goal: median at most 50 microseconds).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;

struct BenchMoney {
    float Mantissa = 0;
    int Exponent = 0;
    template <class F>
    static void SaveFields(F& f) {
        f("Mantissa", &BenchMoney::Mantissa);
        f("Exponent", &BenchMoney::Exponent);
    }
};


// Times each save on its own, so the reported figure is the median save, not the mean.
template <class MakeValue>
void RunSaves(benchmark::State& state, const char* key, MakeValue makeValue) {
    engine::Log::SetConsole(false);
    benchsupport::TempFolder folder("dos-save-bench");
    engine::SaveOpenResult opened = engine::SaveStore::Open(folder.path);
    if (opened.status != engine::SaveOpenStatus::OpenedFresh) {
        state.SkipWithError("cannot open a save in the temporary folder");
        return;
    }
    engine::SaveStore& store = *opened.store;
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int i = 0;
    for (auto _ : state) {
        auto value = makeValue(i++);
        auto start = std::chrono::steady_clock::now();
        store.Save(key, value);
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_SaveInt(benchmark::State& state) {
    RunSaves(state, "Gem", [](int i) { return i; });
}
BENCHMARK(BM_SaveInt);

void BM_SaveMoney(benchmark::State& state) {
    RunSaves(state, "Money", [](int i) { return BenchMoney{123.45f + float(i), i % 7}; });
}
BENCHMARK(BM_SaveMoney);

// The largest value the game saves often: a level per station.
void BM_SaveStationMap(benchmark::State& state) {
    RunSaves(state, "StationData", [](int i) {
        std::map<int, int> levels;
        for (int id = 0; id < 30; ++id) levels[id] = (i + id) % 50;
        return levels;
    });
}
BENCHMARK(BM_SaveStationMap);

}  // namespace
