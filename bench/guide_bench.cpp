// Guide dialogue timings on the real building ("Map1 Area", shipped tables, a new game); the
// goal for a dialogue line shown is 0.2 ms:
//  - OpenDialogue: a guide's request opening the first dialogue (set chosen, first line shown,
//    the panel switched on with its pause and its background's handler);
//  - NextLine: a tap's step to the next line of an open dialogue.
// Each timed step is followed, untimed, by putting the panel back as it was.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "framework/event/EventSystem.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "ui/View_GuideTalkPanel.h"
#include "ui/View_MainUI.h"

namespace {

// A new game with the scene loaded and started; null when something did not load.
View_GuideTalkPanel* NewGame(benchsupport::TempFolder& folder,
                             std::unique_ptr<engine::SaveStore>& store) {
    engine::Log::SetConsole(false);
    engine::Engine::ResetWorld();
    Kelvo::Event::EventSystem::RemoveAllListener();
    GameData::Reset();
    store = std::move(engine::SaveStore::Open(folder.path).store);
    if (!store) return nullptr;
    GameData::Init(*store);
    if (!ExcelConfig::Instance() && !ExcelConfig::LoadAll(engine::Paths::DataDir())) return nullptr;
    if (!engine::SceneManager::LoadSceneNow("Map1 Area")) return nullptr;
    engine::Engine::Frame(1.0f / 60);
    return View_MainUI::IsInitialized() ? View_MainUI::Instance()->View_GuideTalkPanel.get()
                                        : nullptr;
}

void Finish() {
    engine::Engine::ResetWorld();
    GameData::Reset();
}

void OpenDialogue(benchmark::State& state) {
    benchsupport::TempFolder folder("dos-guide-bench");
    std::unique_ptr<engine::SaveStore> store;
    View_GuideTalkPanel* panel = NewGame(folder, store);
    if (!panel) return state.SkipWithError("the scene, the tables or the panel did not load");
    for (auto _ : state) {
        panel->Init(GuideStage::FirstRun, 1, 300);
        state.PauseTiming();
        panel->gameObject()->SetActive(false);
        state.ResumeTiming();
    }
    Finish();
}
BENCHMARK(OpenDialogue)->Unit(benchmark::kMicrosecond);

void NextLine(benchmark::State& state) {
    benchsupport::TempFolder folder("dos-guide-bench");
    std::unique_ptr<engine::SaveStore> store;
    View_GuideTalkPanel* panel = NewGame(folder, store);
    if (!panel) return state.SkipWithError("the scene, the tables or the panel did not load");
    for (auto _ : state) {
        state.PauseTiming();
        panel->Init(GuideStage::FirstRun, 1, 300);
        state.ResumeTiming();
        panel->ContinueDialogue();
        state.PauseTiming();
        panel->gameObject()->SetActive(false);
        state.ResumeTiming();
    }
    Finish();
}
BENCHMARK(NextLine)->Unit(benchmark::kMicrosecond);

}  // namespace
