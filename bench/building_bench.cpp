// Headless frame cost of the main scene with the whole building: every station at its highest
// levels, and the president, the secretaries and the office workers all at work (see
// bench/support/FullBuilding.h). Ten seconds of game run first so that every machine is under
// way; then each timed iteration is one 1/60 s frame.
//
// Goal: median frame <= 0.2 ms, of which the role machines <= 30 us.
//
// Counters (medians over the iterations, in microseconds): frame_us, the whole frame; roles_us,
// one tick of every role machine (the manager is ticked by hand just before the frame, in place
// of its own Update); nav_us, the simulation hooks before the animators (the navigation crowd's
// step and the tween step); triggers_us, the trigger stage; ui_us, the render stage's UI layout;
// rest_us, the frame less those parts (behaviour updates, animators, sequences, camera, and so
// on). The spikes: frame_p99_us, the 99th percentile of the whole frame, and the same of each
// part (roles_p99_us and so on); rebuild_nav_us, the navigation of the frames in which the mesh
// changed (a door's obstacle rebuilt its tiles; rebuild_frames counts them). Also characters,
// staff and secretaries. As in the game, a frame's saves are committed together at its end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <vector>

#include "bench/support/FullBuilding.h"
#include "bench/support/TempFolder.h"
#include "engine/nav/NavMesh.h"
#include "roles/RoleEntity.h"
#include "roles/RoleFsmManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The sample at the share `part` (0 to 1) of the sorted samples: 0.5 is the median.
double Percentile(std::vector<double> v, double part) {
    if (v.empty()) return 0.0;
    auto at = v.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(v.size()) * part);
    at = std::min(at, v.end() - 1);
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

double Median(std::vector<double> v) {
    return Percentile(std::move(v), 0.5);
}

// Times the span between two hooks of one frame stage.
struct StageSpan {
    Clock::time_point start;
    double micros = 0.0;
    std::vector<int> hooks;

    StageSpan(engine::FrameStage stage, int before, int after) {
        hooks.push_back(engine::Engine::AddStageHook(
            stage, [this] { start = Clock::now(); }, before));
        hooks.push_back(engine::Engine::AddStageHook(
            stage, [this] { micros = Micros(Clock::now() - start); }, after));
    }
    ~StageSpan() {
        for (int id : hooks) engine::Engine::RemoveStageHook(id);
    }
    StageSpan(const StageSpan&) = delete;
    StageSpan& operator=(const StageSpan&) = delete;
};

void BM_FullBuildingHeadlessFrame(benchmark::State& state) {
    benchsupport::TempFolder folder("dos-building-bench");
    std::string error;
    auto store = benchsupport::OpenFullBuilding(folder.path.string(), error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    RoleFsmManager* roles = RoleFsmManager::Instance();
    for (int i = 0; i < 600; ++i) engine::Engine::Frame(kFrame);
    roles->SetEnabled(false);  // ticked by hand below

    std::vector<double> frame, role, nav, triggers, ui, rest, rebuildNav;
    {
        // The trigger step runs at order 0 and a new canvas's layout at 1000; the navigation
        // crowd and the tweens at 0 of the simulation stage, the animators at 10; the UI layout
        // at -1000 of the render stage.
        StageSpan triggerSpan(engine::FrameStage::Triggers, INT_MIN, 999);
        StageSpan navSpan(engine::FrameStage::Simulation, -1, 5);
        StageSpan uiSpan(engine::FrameStage::Render, -1001, -999);
        for (auto _ : state) {
            const unsigned long long mesh = engine::NavMesh::version();
            Clock::time_point t0 = Clock::now();
            Clock::time_point t1, t2;
            {
                engine::SaveStore::Batch frameSaves(*store);
                roles->Tick(kFrame);
                t1 = Clock::now();
                engine::Engine::Frame(kFrame);
            }
            t2 = Clock::now();
            double whole = Micros(t2 - t0), machines = Micros(t1 - t0);
            state.SetIterationTime(whole * 1e-6);
            frame.push_back(whole);
            role.push_back(machines);
            nav.push_back(navSpan.micros);
            triggers.push_back(triggerSpan.micros);
            ui.push_back(uiSpan.micros);
            rest.push_back(whole - machines - navSpan.micros - triggerSpan.micros - uiSpan.micros);
            if (engine::NavMesh::version() != mesh) rebuildNav.push_back(navSpan.micros);
        }
    }
    state.counters["frame_us"] = Median(frame);
    state.counters["roles_us"] = Median(role);
    state.counters["nav_us"] = Median(nav);
    state.counters["triggers_us"] = Median(triggers);
    state.counters["ui_us"] = Median(ui);
    state.counters["rest_us"] = Median(rest);
    state.counters["frame_p99_us"] = Percentile(frame, 0.99);
    state.counters["roles_p99_us"] = Percentile(role, 0.99);
    state.counters["nav_p99_us"] = Percentile(nav, 0.99);
    state.counters["triggers_p99_us"] = Percentile(triggers, 0.99);
    state.counters["ui_p99_us"] = Percentile(ui, 0.99);
    state.counters["rest_p99_us"] = Percentile(rest, 0.99);
    state.counters["rebuild_nav_us"] = Median(rebuildNav);
    state.counters["rebuild_frames"] = static_cast<double>(rebuildNav.size());
    int staff = static_cast<int>(roles->Staff().size());
    int secretaries = static_cast<int>(roles->Secretaries().size());
    state.counters["characters"] = staff + secretaries + (roles->President() ? 1 : 0);
    state.counters["staff"] = staff;
    state.counters["secretaries"] = secretaries;
    engine::Engine::ResetWorld();
    GameData::Reset();
}
BENCHMARK(BM_FullBuildingHeadlessFrame)
    ->UseManualTime()
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
