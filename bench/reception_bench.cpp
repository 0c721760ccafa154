// A reception's set-up on the real building ("Map1 Area", shipped tables, a game past its
// guides); the goal is 2 ms: the start of the first main group the counter offers (the reward
// saved, the stage set for the camera) and the frame after it, in which the guest is shown and
// its approach begun (that frame's ordinary work for the rest of the building included). Each
// start is timed on a freshly loaded scene, a few frames into it; the load and the close of the
// scene, its save and its folder are untimed.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/FullBuilding.h"
#include "bench/support/TempFolder.h"
#include "engine/core/GameObject.h"
#include "roles/ReceptionSystem.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"

namespace {

void ReceptionSetUp(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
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
            const auto* group =
                ExcelConfig::Instance()->MainGroupForReception(GameData::ReceptionId());
            ReceptionSystem* reception =
                ReceptionSystem::IsInitialized() ? ReceptionSystem::Instance() : nullptr;
            if (!group || !reception) return state.SkipWithError("no reception or main group");
            // A player's tap comes after the world's first frames, which settle its start-up.
            for (int i = 0; i < 2; ++i) engine::Engine::Frame(1.0f / 60.0f);
            state.ResumeTiming();
            const bool started = reception->InitMainGroup(group->id);
            engine::Engine::Frame(1.0f / 60.0f);
            state.PauseTiming();
            if (!started) return state.SkipWithError("the reception did not start");
            if (!reception->president_other || !reception->president_other->activeSelf())
                return state.SkipWithError("the guest was not shown");
            engine::Engine::ResetWorld();
            GameData::Reset();
        }  // the save closed and its folder removed, untimed
        state.ResumeTiming();
    }
}
BENCHMARK(ReceptionSetUp)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
