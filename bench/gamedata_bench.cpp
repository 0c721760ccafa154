// Start-up load of the saved state: GameData::Init on a save where every key is set, sized like
// a long-played game (goal: at most 5 ms).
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
#include "state/GameData.h"

namespace {

namespace fs = std::filesystem;


// Every key the game saves, through GameData itself, so the keys are the game's own.
void FillEveryKey(int stations) {
    // One map fills all five station dictionaries, since the load only needs each of them to hold
    // an entry per station.
    GameData::StationMap levels;
    // Levels run from 1 to 40 and then start again: id 39 gets 40, id 40 gets 1. With 30 stations
    // they never wrap.
    for (int id = 0; id < stations; ++id) levels[id] = 1 + id % 40;
    GameData::InitStationIdLvDic(levels);
    GameData::InitStationTimeDic(levels);
    GameData::InitStationPositionDic(levels);
    GameData::InitStationFileDic(levels);
    GameData::InitStationFolderDic(levels);
    // BM_GameDataInit checks for exactly 60 upgraded skills after the load, so the two numbers
    // must change together.
    for (int i = 0; i < 60; ++i) GameData::UpgradeSkill(i);
    for (int i = 1; i < 12; ++i) GameData::UnlockArea(i);
    GameData::MoneyIncrease(Money(123.45f, 9));
    GameData::GemIncrease(250);
    GameData::AddExp(99999);
    GameData::UpdateApproval(4.25f);
    GameData::SetSignedFiles(17);
    GameData::SetMaxSignFiles(40);
    GameData::SetReceptionId(33);
    GameData::StartGuide();
    GameData::CompleteGuide();
    GameData::CompleteSkillUpGuide();
    GameData::CompleteReceptionGuide();
    GameData::SetIsMusicOn(false);
    GameData::SetIsSfxOn(false);
    GameData::SetIsVibrationOn(false);
    // Works on a copy of the current tasks, so their number stays as GameData has it and only
    // their contents are replaced.
    std::vector<TaskData> tasks = GameData::TaskData();
    for (TaskData& t : tasks) t = TaskData{0, TaskType::LevelUp, ETaskState::Doing, 5, 12, 0};
    GameData::SetTaskData(tasks);
    GameData::SetArrestedCriminalCount(8);
    GameData::SetTaskRequireCriminalCount(9);
    GameData::SaveOfflineTimestamp();
    GameData::SaveTotalPlayTime(4321);
}

// The time the library reports covers the whole loop body, Reset included; the median and maximum
// counters cover Init alone.
void BM_GameDataInit(benchmark::State& state) {
    engine::Log::SetConsole(false);
    benchsupport::TempFolder folder("dos-gamedata-bench");
    engine::SaveOpenResult opened = engine::SaveStore::Open(folder.path);
    if (opened.status != engine::SaveOpenStatus::OpenedFresh) {
        state.SkipWithError("cannot open a save in the temporary folder");
        return;
    }
    engine::SaveStore& store = *opened.store;
    GameData::Reset();
    // Init has to come before the fill, so that the setters write into this store, from which the
    // timed Init reads.
    GameData::Init(store);
    FillEveryKey(static_cast<int>(state.range(0)));
    if (GameData::StationIdLvDic().size() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("the save was not filled");
        return;
    }

    std::vector<double> millis;
    for (auto _ : state) {
        // Clears what the previous pass loaded, outside the measured interval.
        GameData::Reset();
        auto start = std::chrono::steady_clock::now();
        GameData::Init(store);
        auto end = std::chrono::steady_clock::now();
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        benchmark::DoNotOptimize(GameData::Money());
    }
    // Looks at the state the last timed Init left, so it must run before the Reset below.
    if (GameData::UpgradedSkills().size() != 60 || !GameData::IsGuideCompleted())
        state.SkipWithError("Init did not read the filled save back");
    GameData::Reset();
    // With no samples, the index and back() below would be undefined.
    if (millis.empty()) return;
    std::sort(millis.begin(), millis.end());
    // For an even count this is the upper of the two middle samples: index 2 of 4.
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["max_ms"] = millis.back();
    state.counters["goal_ms"] = 5;
}
// 30 stations is the game's map; 200 is far beyond it.
BENCHMARK(BM_GameDataInit)->Arg(30)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
