#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/DataCheck.h"
#include "app/SceneFailure.h"
#include "app/ScriptedInput.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/KeptFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/save/SaveStore.h"
#include "state/EBuildType.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "state/LoadingScene.h"
#include "state/StartupNotice.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

bool Done(const Options& o, int64_t frames) {
    if (g_stop) return true;
    if (o.frames && frames >= *o.frames) return true;
    if (o.seconds && engine::Time::playTime() + 1e-9 >= *o.seconds) return true;
    return false;
}

// Loads and validates the data; prints each problem plainly (file:line:column first). False when
// the game must not start.
bool CheckData(const std::string& keepScene) {
    DataCheckResult result;
    std::vector<engine::LogEntry> warnings;
    {
        // The problems are printed once below, not twice through the log's console too.
        engine::LogCapture capture;
        result = DataCheck::Run(keepScene);
        for (const engine::LogEntry& e : capture.Entries())
            if (e.level == engine::LogLevel::Warning) warnings.push_back(e);
    }
    for (const engine::LogEntry& w : warnings) engine::Log::Warning(w.text);
    for (const std::string& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!result.ok())
        std::fprintf(stderr, "desk-of-state: the data has %zu problem(s); not starting\n",
                     result.errors.size());
    return result.ok();
}

// The save (in memory when the file cannot be used); nothing when the journal asked for cannot
// be written, as a crash test without its witness would prove nothing.
std::unique_ptr<engine::SaveStore> OpenSave(const Options& o) {
    const std::filesystem::path folder =
        o.saveDir ? std::filesystem::path(*o.saveDir) : engine::SaveStore::DefaultFolder();
    engine::AnalyticsSink::SetFolder(folder);
    engine::SaveOpenResult opened = engine::SaveStore::Open(folder);
    if (!opened.message.empty()) {
        // Kept for the UI to show; printed too, since the UI may not be up yet.
        GameData::SetStartupMessage(opened.message);
        std::printf("%s\n", opened.message.c_str());
    }
    opened.store->SetWriteFailureHandler([](const std::string& message) {
        std::printf("%s\n", message.c_str());
        StartupNotice::Tell(message);
    });
    std::string error;
    if (o.saveJournal && !opened.store->OpenJournal(*o.saveJournal, error)) {
        std::fprintf(stderr, "desk-of-state: cannot write the save journal %s: %s\n",
                     o.saveJournal->c_str(), error.c_str());
        return nullptr;
    }
    return std::move(opened.store);
}

// A frame's saves are committed together at its end, so a crash or a kill leaves the save as
// it stood after a whole frame: never a purchase paid for and not made, nor folders both on a
// pile and in a secretary's hands.
void RunFrame(engine::SaveStore& save, float dt) {
    engine::SaveStore::Batch frameSaves(save);
    engine::Engine::Frame(dt);
}

// Forgets the save before the store closes, however the run ends.
struct GameDataSession {
    GameDataSession(const GameDataSession&) = delete;
    GameDataSession& operator=(const GameDataSession&) = delete;
    explicit GameDataSession(engine::SaveStore& store) { GameData::Init(store); }
    ~GameDataSession() { GameData::Reset(); }
};

}  // namespace

int RunGame(const Options& options) {
    const auto processStart = std::chrono::steady_clock::now();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (options.seed) engine::Random::InitState(*options.seed);

    // The data is checked before the save is touched, so bad tables never play on a save.
    // The scene this run plays is built once, by the check, and kept for its load; the scene
    // files the run never loads (the other play scene) wait for --check-data.
    if (!CheckData(options.checkData ? "" : options.scene.value_or(DataCheck::kPlayScenes[0])))
        return 2;
    if (options.checkData) {
        std::printf("data ok\n");
        return 0;
    }
    // A malformed input script stops the start, like a malformed table.
    ScriptedInput scriptedInput;
    if (!scriptedInput.Load(options.script)) return 2;
    GameConfig::SetLaunchBuildType(ParseBuildType(options.buildType));
    LoadingScene::SetSceneOverride(options.scene.value_or(""));
    std::unique_ptr<engine::SaveStore> save = OpenSave(options);
    if (!save) return 2;
    GameDataSession gameData(*save);
    // What the game can make again (a scene's navigation bake, a long sound converted for the
    // device) is kept between runs and taken again while what it is made from stays the same.
    engine::KeptFile::SetFolder(engine::SaveStore::CacheFolder());

    std::unique_ptr<engine::Window> window;
    if (!options.headless || options.screenshot) {
        // A headless screenshot draws in an offscreen window: nothing is shown.
        if (options.headless)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // The GL driver stays loaded to the end of the process, as its own lasting allocations
        // are then still reachable and not taken for leaks once the window closes.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
        std::string error;
        window = engine::Window::Open("Desk of State", 1280, 720, error);
        if (!window && options.screenshot) {
            std::fprintf(stderr, "desk-of-state: cannot take the screenshot: %s\n", error.c_str());
            return 1;
        }
        if (!window) engine::Log::Warning("Running headless: " + error);
    }
    engine::Renderer::Install(window.get());
    struct RendererSession {
        ~RendererSession() { engine::Renderer::Uninstall(); }
    } rendererSession;
    // OnGUI hooks (the debug panel) draw through ImGui; it goes before the renderer and window.
    struct GuiSession {
        ~GuiSession() { engine::ImmediateGui::Uninstall(); }
    } guiSession;
    if (window && !engine::Renderer::Current()->IsNull()) engine::ImmediateGui::Install(*window);
    // The frame just drawn, before it is swapped away. Why it was not written, until it is.
    std::optional<std::string> screenshotProblem;
    auto takeScreenshot = [&] {
        if (!options.screenshot) return;
        std::string error = "nothing is drawn";
        engine::Renderer* renderer = engine::Renderer::Current();
        if (renderer && renderer->SaveScreenshot(*options.screenshot, &error))
            screenshotProblem.reset();
        else
            screenshotProblem = error;
    };

    // A start-up problem the player must know of stays on screen across the scene change.
    int noticeHook = engine::SceneManager::AddSceneLoaded(
        [](engine::Scene&) { StartupNotice::ShowIfPending(); });
    struct NoticeHookGuard {
        int id;
        ~NoticeHookGuard() { engine::SceneManager::RemoveSceneLoaded(id); }
    } noticeHookGuard{noticeHook};

    scriptedInput.PlayAfter(DataCheck::kFirstScene);
    SceneFailure sceneFailure;
    engine::SceneManager::LoadSceneNow(DataCheck::kFirstScene);
    if (options.screenshot) screenshotProblem = "no frame was drawn";

    using Clock = std::chrono::steady_clock;
    auto wallStart = Clock::now();
    int64_t frames = 0;
    if (window && !options.headless) {
        auto last = Clock::now();
        while (!Done(options, frames)) {
            auto frameStart = Clock::now();
            if (!window->PumpEvents() || sceneFailure.NoticeClosed()) {
                if (frames > 0 && screenshotProblem && !sceneFailure.NoticeClosed())
                    screenshotProblem = "the window was closed before the last frame";
                break;
            }
            sceneFailure.ShowOnce();
            float real = std::chrono::duration<float>(frameStart - last).count();
            last = frameStart;
            RunFrame(*save, frames == 0 ? options.dt : real);
            ++frames;
            if (Done(options, frames)) takeScreenshot();
            window->Swap();
            // The cap is the frame rate the scene's GameConfig set when it started; the loading
            // scene, which has none, runs at the rate it will set.
            const int fps =
                GameConfig::FrameRate() > 0 ? GameConfig::FrameRate() : GameConfig::TargetFrameRate;
            const auto frameBudget = std::chrono::duration<double>(1.0 / fps);
            auto spent = Clock::now() - frameStart;
            if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
        }
    } else {
        // The start-up figure: the end of the first frame played in the scene after the loading
        // scene, the first in which the player's taps count. The loading bar's wait is game
        // time here, so the wall time is the start-up's own cost.
        bool startupTold = false;
        while (!Done(options, frames) && !sceneFailure.Failed()) {
            if (window) window->PumpEvents();
            // The name, not the scene: a load at the end of the frame replaces the scene.
            std::string frameScene;
            if (!startupTold) frameScene = engine::SceneManager::GetActiveScene()->name();
            RunFrame(*save, options.dt);
            ++frames;
            if (!startupTold && frameScene != DataCheck::kFirstScene) {
                startupTold = true;
                std::printf(
                    "start-up: first interactive frame of %s at %.1f wall ms, %.3f game "
                    "seconds\n",
                    frameScene.c_str(),
                    std::chrono::duration<double, std::milli>(Clock::now() - processStart).count(),
                    engine::Time::timeAsDouble());
                std::fflush(stdout);
            }
            if (window && Done(options, frames)) takeScreenshot();
            if (window) window->Swap();
        }
    }
    engine::Engine::SendApplicationQuit();
    double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
    if (!window || options.headless)
        std::printf("headless run: %lld frames, %.3f game seconds, %.1f wall ms\n",
                    static_cast<long long>(frames), engine::Time::timeAsDouble(), wallMs);
    engine::Engine::ResetWorld();
    engine::SoundManager::Shutdown();
    if (screenshotProblem) {
        std::fprintf(stderr, "desk-of-state: the screenshot %s was not written: %s\n",
                     options.screenshot->c_str(), screenshotProblem->c_str());
        return 1;
    }
    return sceneFailure.Failed() ? 1 : 0;
}

}  // namespace app
