// Police mode timings on the patrol scene ("Map1 Area Patrol", shipped tables, a new game whose
// first-run guide is completed, so criminals spawn):
//  - PatrolFrame: one whole 1/60 s frame of the scene with the criminals at their maximum and
//    every car registered (the office's own work included);
//  - WaypointChoice: one thief's choice of its next waypoint among the scene's waypoints.
#include <benchmark/benchmark.h>

#include "bench/support/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "framework/event/EventSystem.h"
#include "police/CriminalSystem.h"
#include "police/StationSystem.h"
#include "police/ThiefController.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"

namespace {

// The patrol scene running with its criminals out; false when something is missing.
bool Patrol(benchsupport::TempFolder& folder, std::unique_ptr<engine::SaveStore>& store) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    Kelvo::Event::EventSystem::RemoveAllListener();
    GameData::Reset();
    store = std::move(engine::SaveStore::Open(folder.path).store);
    if (!store) return false;
    GameData::Init(*store);
    GameData::CompleteGuide();
    if (!ExcelConfig::Instance() && !ExcelConfig::LoadAll(engine::Paths::DataDir())) return false;
    if (!engine::SceneManager::LoadSceneNow("Map1 Area Patrol")) return false;
    for (int i = 0; i < 120; ++i) engine::Engine::Frame(1.0f / 60.0f);
    return !StationSystem::Instance()->policeList.empty() &&
           !CriminalSystem::Instance()->criminals.empty();
}

void PatrolFrame(benchmark::State& state) {
    benchsupport::TempFolder folder("dos-police-bench");
    std::unique_ptr<engine::SaveStore> store;
    if (!Patrol(folder, store)) {
        state.SkipWithError("the patrol scene did not start its criminals and cars");
        return;
    }
    for (auto _ : state) engine::Engine::Frame(1.0f / 60.0f);
    state.counters["criminals"] = static_cast<double>(CriminalSystem::Instance()->criminals.size());
    state.counters["cars"] = static_cast<double>(StationSystem::Instance()->policeList.size());
    engine::Engine::ResetWorld();
    GameData::Reset();
}
BENCHMARK(PatrolFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void WaypointChoice(benchmark::State& state) {
    benchsupport::TempFolder folder("dos-police-bench");
    std::unique_ptr<engine::SaveStore> store;
    ThiefController* thief = nullptr;
    if (Patrol(folder, store)) thief = engine::FindObjectOfType<ThiefController>();
    if (!thief || thief->waypoints.empty()) {
        state.SkipWithError("no thief with waypoints in the patrol scene");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(thief->ChooseBestWaypoint());
    state.counters["waypoints"] = static_cast<double>(thief->waypoints.size());
    engine::Engine::ResetWorld();
    GameData::Reset();
}
BENCHMARK(WaypointChoice)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
