// Headless frame cost of the shipped main scene "Map1 Area" with its HUD, as `--headless` runs
// it (the null renderer, no game code yet): the whole frame, and the trigger step, the UI layout
// and the canvas draw lists alone.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "state/config/ExcelConfig.h"

namespace {

// Loads the scene once, headless, and runs a second of frames so that everything has started.
bool LoadMainScene(benchmark::State& state) {
    static bool loaded = [] {
        engine::Log::SetConsole(false);
        engine::Renderer::Install(nullptr);
        if (!ExcelConfig::LoadAll(engine::Paths::DataDir())) return false;
        if (!engine::SceneManager::LoadSceneNow("Map1 Area")) return false;
        for (int i = 0; i < 60; ++i) engine::Engine::Frame(1.0f / 60.0f);
        return true;
    }();
    if (!loaded) state.SkipWithError("the main scene did not load");
    return loaded;
}

void BM_MainSceneHeadlessFrame(benchmark::State& state) {
    if (!LoadMainScene(state)) return;
    for (auto _ : state) engine::Engine::Frame(1.0f / 60.0f);
    state.counters["colliders"] = static_cast<double>(engine::Collider::Enabled().size());
}
BENCHMARK(BM_MainSceneHeadlessFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_MainSceneTriggerStep(benchmark::State& state) {
    if (!LoadMainScene(state)) return;
    for (auto _ : state) engine::TriggerSystem::Step();
}
BENCHMARK(BM_MainSceneTriggerStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_MainSceneUiLayout(benchmark::State& state) {
    if (!LoadMainScene(state)) return;
    for (auto _ : state) engine::UiSystem::Layout();
}
BENCHMARK(BM_MainSceneUiLayout)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
