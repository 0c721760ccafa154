// The frame's renderer: installing it in the Render stage, the immediate-mode hook, the light
// and PNG screenshots.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {
std::unique_ptr<Renderer> g_renderer;
int g_hook = 0;
std::function<void()>& Pass() {
    static std::function<void()> pass;
    return pass;
}
}  // namespace

Renderer* Renderer::Install(Window* window) {
    Uninstall();
    if (window && window->glContext()) {
        auto gl = std::make_unique<GlRenderer>(window);
        if (gl->ok())
            g_renderer = std::move(gl);
        else
            Log::Error("OpenGL renderer could not start; drawing nothing");
    }
    if (!g_renderer) g_renderer = std::make_unique<NullRenderer>();
    g_hook = Engine::AddStageHook(FrameStage::Render, [] {
        if (g_renderer) g_renderer->RenderFrame();
    });
    return g_renderer.get();
}

void Renderer::Uninstall() {
    if (g_hook) Engine::RemoveStageHook(g_hook);
    g_hook = 0;
    g_renderer.reset();
}

Renderer* Renderer::Current() {
    return g_renderer.get();
}

void Renderer::SetImmediateModePass(std::function<void()> pass) {
    Pass() = std::move(pass);
}
const std::function<void()>& Renderer::ImmediateModePass() {
    return Pass();
}

SceneLight& Renderer::Light() {
    static SceneLight light;
    return light;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!ReadPixels(w, h, rgba)) {
        Log::Error(fmt::format("Screenshot '{}': no frame to read (nothing is drawn)", path));
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(fmt::format("Screenshot '{}': {}", path, SDL_GetError()));
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error(fmt::format("Screenshot '{}' not written: {}", path, IMG_GetError()));
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
