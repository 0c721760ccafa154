// The role machines on the real building ("Map1 Area", shipped tables): every station built
// with all its work places filled, folders waiting on every office's pile, and the president,
// the secretaries and the office workers spawned. RoleMachinesTick times one tick of every
// machine (the role manager's frame work); the rest of each frame (navigation, stations) runs
// between the timed ticks and is not counted. Counters: characters, and machines by job.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/support/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "framework/event/EventSystem.h"
#include "roles/RoleEntity.h"
#include "roles/RoleFsmManager.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "world/ExpManager.h"
#include "world/StationManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every station at level 1 with its highest position level, five folders on each office pile.
void SaveFullBuilding(const ExcelConfig& config) {
    GameData::StationMap levels, positions, piles;
    for (const auto& row : config.Station.Data) {
        levels[row.id] = 1;
        int position = 1;
        if (row.id == 1) {
            for (const auto& staff : config.Staff_Level.Data)  // the last row ends the table
                if (staff.position > 0) position = std::max(position, staff.id);
        } else if (const Office_Level* table = config.OfficeLevelOf(row.id)) {
            position = ExcelConfig::MaxPositionLevel(*table).value_or(1);
        }
        positions[row.id] = position;
        piles[row.id] = row.id >= 2 ? 5 : 0;
    }
    GameData::InitStationIdLvDic(levels);
    GameData::InitStationPositionDic(positions);
    GameData::InitStationFolderDic(piles);
}

void RoleMachinesTick(benchmark::State& state) {
    engine::Log::SetConsole(false);
    benchsupport::TempFolder folder("dos-roles-bench");
    engine::Engine::ResetWorld();
    Kelvo::Event::EventSystem::RemoveAllListener();
    GameData::Reset();
    auto store = std::move(engine::SaveStore::Open(folder.path).store);
    if (!store || (!ExcelConfig::Instance() && !ExcelConfig::LoadAll(engine::Paths::DataDir()))) {
        state.SkipWithError("the save or the tables did not open");
        return;
    }
    GameData::Init(*store);
    SaveFullBuilding(*ExcelConfig::Instance());
    if (!engine::SceneManager::LoadSceneNow("Map1 Area")) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    ExpManager::Instance()->Init();
    StationManager::Instance()->Init();
    RoleFsmManager* roles = RoleFsmManager::Instance();
    for (int i = 0; i < 600; ++i) engine::Engine::Frame(kFrame);  // ten seconds under way
    roles->SetEnabled(false);                                     // ticked here only
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        roles->Tick(kFrame);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        engine::Engine::Frame(kFrame);
    }
    int staff = static_cast<int>(roles->Staff().size());
    int secretaries = static_cast<int>(roles->Secretaries().size());
    state.counters["characters"] = staff + secretaries + (roles->President() ? 1 : 0);
    state.counters["staff"] = staff;
    state.counters["secretaries"] = secretaries;
    engine::Engine::ResetWorld();
    GameData::Reset();
}
BENCHMARK(RoleMachinesTick)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
