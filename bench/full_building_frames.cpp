// Frame time of the whole building in a real window at 1280x720: the save the game opens as a
// whole building (see bench/support/FullBuilding.h), "Map1 Area" drawn by the OpenGL renderer in
// an SDL window, each frame played as the game's windowed loop plays it (events, one frame at
// the real time it took, the buffer swap, then the wait to the frame-rate cap, which is not
// counted). Two views are measured, each after two seconds of warming up: the view the game
// opens on (the first office) and the view zoomed out as far as the wheel goes (the whole
// building). For each it prints the median and the 95th percentile of the frame time, and the
// medians of its parts: the render stage (the layout of the display and the draw calls), the
// swap (where a software renderer finishes drawing and shows the frame) and the rest (input,
// the updates, the simulation, the camera). Exit 1 when a median misses the goal, 2 when no
// window or building could be set up, 3 when the run logged an error.
// Run under a display, for example the software renderer (Mesa llvmpipe) under Xvfb:
//   xvfb-run -s "-screen 0 1280x720x24" build/bench/bench/full_building_frames [seconds a view]
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/FullBuilding.h"
#include "bench/support/TempFolder.h"
#include "bot/StateChecks.h"  // FirstError
#include "bot/Taps.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/platform/Window.h"
#include "state/GameConfig.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoalMs = 8.0;
constexpr double kWarmUpSeconds = 2.0;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

struct Samples {
    std::vector<double> frame, render, swap, rest;
};

// The game's windowed frame loop for `seconds` of real time; the samples of every frame when
// `into` is given.
void Play(engine::Window& window, engine::SaveStore& save, double seconds,
          const Clock::time_point& renderStart, const Clock::time_point& renderEnd,
          Samples* into) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto last = Clock::now();
    while (Clock::now() < end) {
        const auto frameStart = Clock::now();
        window.PumpEvents();
        const float real = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        {
            engine::SaveStore::Batch frameSaves(save);
            engine::Engine::Frame(real);
        }
        const auto swapStart = Clock::now();
        window.Swap();
        const auto frameEnd = Clock::now();
        if (into) {
            const double frame = Ms(frameEnd - frameStart), render = Ms(renderEnd - renderStart),
                         swap = Ms(frameEnd - swapStart);
            into->frame.push_back(frame);
            into->render.push_back(render);
            into->swap.push_back(swap);
            into->rest.push_back(frame - render - swap);
        }
        const auto budget = std::chrono::duration<double>(1.0 / GameConfig::TargetFrameRate);
        const auto spent = Clock::now() - frameStart;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
}

// One line of figures; whether the median meets the goal.
bool Report(const char* view, const Samples& s, const engine::RenderStats& stats) {
    const double median = Percentile(s.frame, 0.5);
    std::printf(
        "%-10s: median frame %.2f ms (95th percentile %.2f) over %zu frames; medians of the "
        "parts: render stage %.2f, swap %.2f, the rest %.2f ms; %d draw calls, %d meshes of "
        "%lld triangles; goal at most %.0f ms%s\n",
        view, median, Percentile(s.frame, 0.95), s.frame.size(), Percentile(s.render, 0.5),
        Percentile(s.swap, 0.5), Percentile(s.rest, 0.5), stats.drawCalls, stats.meshRenderers,
        static_cast<long long>(stats.meshTriangles), kGoalMs, median <= kGoalMs ? "" : ", MISSED");
    return median <= kGoalMs;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    engine::Log::SetConsole(false);
    // As the game: the GL driver stays loaded to the end of the process.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    std::string error;
    std::unique_ptr<engine::Window> window =
        engine::Window::Open("Desk of State", 1280, 720, error);
    if (!window) {
        std::printf("full building frames: SETUP FAILED: no window: %s\n", error.c_str());
        return 2;
    }
    benchsupport::TempFolder folder("dos-building-frames");
    auto store = benchsupport::SaveWholeBuilding(folder.path.string(), error)
                     ? benchsupport::OpenMainScene(folder.path.string(), nullptr, error,
                                                   window.get())
                     : nullptr;
    if (!store || engine::Renderer::Current()->IsNull()) {
        std::printf("full building frames: SETUP FAILED: %s\n",
                    store ? "no OpenGL renderer" : error.c_str());
        return 2;
    }
    engine::ImmediateGui::Install(*window);
    // The scene switches the log off outside the test build; the run reads it.
    engine::Log::SetEnabled(true);
    engine::LogCapture log;
    std::printf("full building frames: %dx%d window, %s, %s\n", window->width(), window->height(),
                SDL_GetCurrentVideoDriver(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    Clock::time_point renderStart, renderEnd;
    engine::Engine::AddStageHook(engine::FrameStage::Render, [&] { renderStart = Clock::now(); },
                                 INT_MIN);
    engine::Engine::AddStageHook(engine::FrameStage::Render, [&] { renderEnd = Clock::now(); },
                                 INT_MAX);

    bool met = true;
    Samples start;
    Play(*window, *store, kWarmUpSeconds, renderStart, renderEnd, nullptr);
    Play(*window, *store, seconds, renderStart, renderEnd, &start);
    met = Report("start view", start, engine::Renderer::Current()->stats()) && met;

    // As far out as the wheel goes: the whole building on the screen.
    bot::Taps taps;
    taps.Wheel(-30);
    Samples out;
    Play(*window, *store, kWarmUpSeconds, renderStart, renderEnd, nullptr);
    Play(*window, *store, seconds, renderStart, renderEnd, &out);
    met = Report("zoomed out", out, engine::Renderer::Current()->stats()) && met;

    const std::string logged = bot::FirstError(log);
    engine::Engine::ResetWorld();
    engine::ImmediateGui::Uninstall();
    engine::Renderer::Uninstall();
    if (!logged.empty()) {
        std::printf("full building frames: a log error: %s\n", logged.c_str());
        return 3;
    }
    return met ? 0 : 1;
}
