// Station timings on the real building ("Map1 Area", shipped tables, a new game):
//  - StationStartUp: StationManager::Init over the 23 stations (scene load not timed);
//  - MoneyChangedRecolour: one "OnMoneyChanged" reaching every unbuilt station, which recolours
//    its price (the game announces a money change at every paid work cycle);
//  - UpgradePanelOpen: a tap's work on a built office, the upgrade panel shown on station 2 with
//    its three rows (goal: at most 0.2 ms).
#include <benchmark/benchmark.h>

#include "bench/support/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "ui/View_MainUI.h"
#include "world/ExpManager.h"
#include "world/StationManager.h"

namespace {

// A new game on a fresh save with the main scene loaded; false when something is missing.
bool NewGame(benchsupport::TempFolder& folder, std::unique_ptr<engine::SaveStore>& store) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    Kelvo::Event::EventSystem::RemoveAllListener();
    GameData::Reset();
    store = std::move(engine::SaveStore::Open(folder.path).store);
    if (!store) return false;
    GameData::Init(*store);
    if (!ExcelConfig::Instance() && !ExcelConfig::LoadAll(engine::Paths::DataDir())) return false;
    return engine::SceneManager::LoadSceneNow("Map1 Area");
}

void StationStartUp(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::TempFolder folder("dos-station-bench");
        std::unique_ptr<engine::SaveStore> store;
        if (!NewGame(folder, store)) {
            state.SkipWithError("the main scene or the tables did not load");
            return;
        }
        ExpManager::Instance()->Init();
        state.ResumeTiming();
        StationManager::Instance()->Init();
        state.PauseTiming();
        engine::Engine::ResetWorld();
        GameData::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StationStartUp)->Iterations(5)->Unit(benchmark::kMillisecond);

void MoneyChangedRecolour(benchmark::State& state) {
    benchsupport::TempFolder folder("dos-station-bench");
    std::unique_ptr<engine::SaveStore> store;
    if (!NewGame(folder, store)) {
        state.SkipWithError("the main scene or the tables did not load");
        return;
    }
    ExpManager::Instance()->Init();
    StationManager::Instance()->Init();
    for (auto _ : state)
        Kelvo::Event::EventSystem::Dispatch(Kelvo::Event::EventName::OnMoneyChanged);
    state.counters["stations"] = StationManager::Instance()->StationCount();
    engine::Engine::ResetWorld();
    GameData::Reset();
}
BENCHMARK(MoneyChangedRecolour)->Unit(benchmark::kMicrosecond);

void UpgradePanelOpen(benchmark::State& state) {
    benchsupport::TempFolder folder("dos-station-bench");
    std::unique_ptr<engine::SaveStore> store;
    if (!NewGame(folder, store)) {
        state.SkipWithError("the main scene or the tables did not load");
        return;
    }
    ExpManager::Instance()->Init();
    StationManager::Instance()->Init();
    StationManager::Instance()->Unlock(0);
    StationManager::Instance()->Unlock(2);
    for (auto _ : state) View_MainUI::Instance()->OpenUpgradePanel(2);
    engine::Engine::ResetWorld();
    GameData::Reset();
}
BENCHMARK(UpgradePanelOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
