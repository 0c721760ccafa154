// A reception's set-up on the real building ("Map1 Area", shipped tables, a game past its
// guides); the goal is 2 ms: the start of the first main group the counter offers (the reward
// saved, the guest shown, the stage set for the camera, the approach begun). Each start is timed
// on a freshly loaded scene, made untimed.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/FullBuilding.h"
#include "bench/support/TempFolder.h"
#include "roles/ReceptionSystem.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"

namespace {

void ReceptionSetUp(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::TempFolder folder("dos-reception-bench");
        std::string error;
        std::unique_ptr<engine::SaveStore> store = benchsupport::OpenMainScene(
            folder.path,
            [] {
                GameData::CompleteGuide();
                GameData::CompleteSkillUpGuide();
                GameData::CompleteReceptionGuide();
            },
            error);
        if (!store) return state.SkipWithError(error.c_str());
        const auto* group = ExcelConfig::Instance()->MainGroupForReception(GameData::ReceptionId());
        ReceptionSystem* reception =
            ReceptionSystem::IsInitialized() ? ReceptionSystem::Instance() : nullptr;
        if (!group || !reception) return state.SkipWithError("no reception or main group");
        state.ResumeTiming();
        const bool started = reception->InitMainGroup(group->id);
        state.PauseTiming();
        if (!started) return state.SkipWithError("the reception did not start");
        engine::Engine::ResetWorld();
        GameData::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ReceptionSetUp)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
