#include "app/GameApp.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

bool Done(const Options& o, int64_t frames) {
    if (g_stop) return true;
    if (o.frames && frames >= *o.frames) return true;
    if (o.seconds && engine::Time::timeAsDouble() + 1e-9 >= *o.seconds) return true;
    return false;
}

}  // namespace

int RunGame(const Options& options) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (options.seed) engine::Random::InitState(*options.seed);

    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        std::string error;
        window = engine::Window::Open("Desk of State", 1280, 720, error);
        if (!window) engine::Log::Warning("Running headless: " + error);
    }

    if (!engine::SceneManager::LoadSceneNow("Loading")) return 1;

    using Clock = std::chrono::steady_clock;
    auto wallStart = Clock::now();
    int64_t frames = 0;
    if (window) {
        constexpr auto frameBudget = std::chrono::microseconds(16667);  // 60 fps cap
        auto last = Clock::now();
        while (!Done(options, frames)) {
            auto frameStart = Clock::now();
            if (!window->PumpEvents()) break;
            float real = std::chrono::duration<float>(frameStart - last).count();
            last = frameStart;
            glViewport(0, 0, window->width(), window->height());
            glClearColor(0.12f, 0.13f, 0.16f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            engine::Engine::Frame(frames == 0 ? options.dt : real);
            window->Swap();
            ++frames;
            auto spent = Clock::now() - frameStart;
            if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
        }
    } else {
        while (!Done(options, frames)) {
            engine::Engine::Frame(options.dt);
            ++frames;
        }
    }
    engine::Engine::SendApplicationQuit();
    double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
    if (!window)
        std::printf("headless run: %lld frames, %.3f game seconds, %.1f wall ms\n",
                    static_cast<long long>(frames), engine::Time::timeAsDouble(), wallMs);
    engine::Engine::ResetWorld();
    return 0;
}

}  // namespace app
