// Renderer frame cost: 5,000 lit boxes and two canvases at 1280x720 in an offscreen window
// (Mesa llvmpipe where there is no GPU). Goal: at most 8 ms a frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace {

void BM_WorldFrame5000Boxes(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment. It must come before the window is
    // opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Log::SetConsole(false);
    std::string error;
    auto window = engine::Window::Open("render bench", 1280, 720, error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    engine::Engine::ResetWorld();
    engine::Renderer* renderer = engine::Renderer::Install(window.get());

    auto* camGo = engine::GameObject::Create("Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 40, -60});
    camGo->transform()->SetEulerAngles({35, 0, 0});
    camGo->AddComponent<engine::Camera>();
    // A grid of 100 columns and 50 rows, 1.5 apart, from x -75 to 73.5 and z 0 to 73.5. Box 250 is
    // in column 50 of row 2, at (0, 0, 3).
    for (int i = 0; i < 5000; ++i) {
        auto* go = engine::GameObject::Create("Box");
        go->transform()->SetPosition(
            {static_cast<float>(i % 100 - 50) * 1.5f, 0, static_cast<float>(i / 100) * 1.5f});
        go->AddComponent<engine::MeshFilter>()->SetMeshName("Box");
        auto* r = go->AddComponent<engine::MeshRenderer>();
        // Remainders by 7 and by 5 give 35 different colours, while every box shares one mesh
        // name.
        r->SetColor({0.3f + 0.7f * static_cast<float>(i % 7) / 7, 0.5f,
                     0.3f + 0.7f * static_cast<float>(i % 5) / 5});
    }
    engine::DrawList2D hud, sign;
    // 20 columns by 10 rows of 50 x 20 quads, reaching 1190 x 290, inside the 1280 x 720 window.
    for (int i = 0; i < 200; ++i) {
        float x = static_cast<float>(i % 20) * 60, y = static_cast<float>(i / 20) * 30;
        hud.AddQuad(x, y, x + 50, y + 20, 0, 0, 1, 1, {1, 1, 1, 0.8f}, nullptr);
    }
    // 50 bars, 498 wide and 100 high in all; the 0.05 scale below makes that 24.9 by 5 in the
    // world.
    for (int i = 0; i < 50; ++i)
        sign.AddQuad(static_cast<float>(i) * 10, 0, static_cast<float>(i) * 10 + 8, 100, 0, 0, 1, 1,
                     engine::Color::yellow(), nullptr);
    // The callback captures both lists by reference and hands out pointers to them, so they must
    // live until the source is removed.
    engine::SetCanvasSource([&](int, int, std::vector<engine::CanvasDraw>& out) {
        engine::CanvasDraw overlay;
        overlay.list = &hud;
        out.push_back(overlay);
        engine::CanvasDraw world;
        world.mode = engine::CanvasRenderMode::WorldSpace;
        world.canvasToWorld = engine::Matrix4x4::TRS({-10, 5, 10}, {}, {0.05f, 0.05f, 0.05f});
        world.list = &sign;
        out.push_back(world);
    });

    // Drawn before the loop so that the uploads are not timed; glFinish waits until they are done.
    renderer->RenderFrame();  // uploads meshes
    glFinish();
    for (auto _ : state) {
        renderer->RenderFrame();
        glFinish();  // count the rasteriser's work, not only the queueing
        window->Swap();
    }
    // These counts are read after the loop and must be taken before the renderer is uninstalled.
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["meshRenderers"] = renderer->stats().meshRenderers;

    // The source goes first, while the lists it points to still exist. The window is destroyed
    // only on return, so its OpenGL context outlasts the renderer.
    engine::SetCanvasSource(nullptr);
    engine::Engine::ResetWorld();
    engine::Renderer::Uninstall();
}
BENCHMARK(BM_WorldFrame5000Boxes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
