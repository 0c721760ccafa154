// Panel timings on the real building ("Map1 Area", shipped tables, every station built):
//  - OfflineComputation: the offline panel's money for four hours over the 23 stations;
//  - OpenOfflinePanel: its Init for an hour away, which opens it and writes its texts;
//  - OpenSettingPanel: showing the settings panel (its enable hooks add the press handlers).
// Each open is followed, untimed, by closing the panel again.
#include <benchmark/benchmark.h>

#include "bench/support/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "framework/event/EventSystem.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "ui/View_OfflineEarningsPopup.h"
#include "ui/View_SettingPopup.h"
#include "world/StationManager.h"

namespace {

constexpr double kNow = 1'800'000'000;

// A player back after an hour with every station at level 1, the scene loaded and started.
bool Returned(benchsupport::TempFolder& folder, std::unique_ptr<engine::SaveStore>& store) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    Kelvo::Event::EventSystem::RemoveAllListener();
    GameData::Reset();
    store = std::move(engine::SaveStore::Open(folder.path).store);
    if (!store) return false;
    GameData::Init(*store);
    if (!ExcelConfig::Instance() && !ExcelConfig::LoadAll(engine::Paths::DataDir())) return false;
    GameData::StationMap levels;
    for (const auto& s : ExcelConfig::Instance()->Station.Data) levels[s.id] = 1;
    GameData::InitStationIdLvDic(levels);
    engine::WallClock::SetSource([] { return kNow - 3600; });
    GameData::SaveOfflineTimestamp();
    engine::WallClock::SetSource([] { return kNow; });
    if (!engine::SceneManager::LoadSceneNow("Map1 Area")) return false;
    engine::Engine::Frame(1.0f / 60);
    return true;
}

void Finish() {
    engine::Engine::ResetWorld();
    GameData::Reset();
    engine::WallClock::ResetSource();
}

void OfflineComputation(benchmark::State& state) {
    benchsupport::TempFolder folder("dos-panels-bench");
    std::unique_ptr<engine::SaveStore> store;
    if (!Returned(folder, store)) return state.SkipWithError("the scene or tables did not load");
    for (auto _ : state)
        benchmark::DoNotOptimize(View_OfflineEarningsPopup::CalculateOfflineMoney(14400));
    state.counters["stations"] = StationManager::Instance()->StationCount();
    Finish();
}
BENCHMARK(OfflineComputation)->Unit(benchmark::kMicrosecond);

template <class Panel, class Open>
void OpenPanel(benchmark::State& state, Open open) {
    benchsupport::TempFolder folder("dos-panels-bench");
    std::unique_ptr<engine::SaveStore> store;
    if (!Returned(folder, store)) return state.SkipWithError("the scene or tables did not load");
    Panel* panel = engine::FindObjectOfType<Panel>(true);
    if (!panel) return state.SkipWithError("the scene has no such panel");
    for (auto _ : state) {
        open(panel);
        state.PauseTiming();
        panel->gameObject()->SetActive(false);
        state.ResumeTiming();
    }
    Finish();
}

void OpenOfflinePanel(benchmark::State& state) {
    OpenPanel<View_OfflineEarningsPopup>(state, [](auto* p) { p->Init(); });
}
BENCHMARK(OpenOfflinePanel)->Unit(benchmark::kMicrosecond);

void OpenSettingPanel(benchmark::State& state) {
    OpenPanel<View_SettingPopup>(state, [](auto* p) { p->Show(); });
}
BENCHMARK(OpenSettingPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
