// The frame's renderer: installing it in the Render stage, the immediate-mode hook, the light
// and PNG screenshots.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {
// Holds the process's one renderer and draws it from a hook in the Render stage. Install picks the
// renderer and adds the hook, and Uninstall takes both away, so the two globals change together.
// The immediate-mode pass and the light are kept apart and outlast a change of renderer. A
// screenshot goes from ReadPixels through a PNG built in memory to the file, and the step that
// fails supplies the reason.
std::unique_ptr<Renderer> g_renderer;
int g_hook = 0;
std::function<void()>& Pass() {
    static std::function<void()> pass;
    return pass;
}

// SDL_image writes the PNG through this stream into `bytes`, so that the file itself is written,
// and every failure of it seen, in one place.
size_t SDLCALL AppendBytes(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    // The result counts items, not bytes: with size 4 and count 10 the vector grows by 40 and 10
    // is returned.
    return count;
}
// After 100 bytes, a seek of 0 from the current position or the end gives 100; any other seek
// gives -1 with the error set.
Sint64 SDLCALL SeekBytes(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    auto end = static_cast<Sint64>(bytes->size());
    // Writes only ever append: telling the position is all a seek may do.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return end;
    return SDL_SetError("the PNG stream cannot seek");
}
Sint64 SDLCALL SizeOfBytes(SDL_RWops* rw) {
    return static_cast<Sint64>(
        static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}
size_t SDLCALL ReadNoBytes(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int SDLCALL CloseBytes(SDL_RWops*) {
    return 0;
}

// The surface borrows the pixels of `rgba` instead of copying them, so the vector must stay as it
// is until the surface is freed. A row takes w * 4 bytes, 2560 for a width of 640.
bool EncodePng(int w, int h, std::vector<uint8_t>& rgba, std::vector<uint8_t>& png,
               std::string& error) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* rw = s != nullptr ? SDL_AllocRW() : nullptr;
    bool ok = rw != nullptr;
    if (ok) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &png;
        rw->write = AppendBytes;
        rw->seek = SeekBytes;
        rw->size = SizeOfBytes;
        rw->read = ReadNoBytes;
        rw->close = CloseBytes;
        // The 0 leaves the stream for this function to free.
        ok = IMG_SavePNG_RW(s, rw, 0) == 0;
        SDL_FreeRW(rw);
    }
    if (!ok) error = fmt::format("cannot encode the PNG: {}", SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// Writes `bytes` as the whole of the file, or says in `error` why not; a regular file left half
// written is removed.
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return;
    }
    bool ok =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Saved before fclose, which may change errno. A failed close is reported only when the write
    // went well, so the first cause is kept.
    int failure = ok ? 0 : errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok) return;
    error = std::strerror(failure);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

}  // namespace

// The old renderer and its hook go first, so a second call does not leave two hooks drawing. A
// GlRenderer that is not ok is dropped and the null renderer takes its place. The returned pointer
// stays owned here and lasts until the next Install or Uninstall.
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

// A hook of zero means there is none, so a call before Install or a second call in a row does
// nothing.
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
// Empty until a pass is set; calling an empty std::function throws, so test it first.
const std::function<void()>& Renderer::ImmediateModePass() {
    return Pass();
}

SceneLight& Renderer::Light() {
    static SceneLight light;
    return light;
}

// An empty `why` marks success, so each failing step has to fill it in. `error` is left alone on
// success.
bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
    std::string why;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> png;
    if (!ReadPixels(w, h, rgba))
        why = "no frame to read (nothing is drawn)";
    else if (EncodePng(w, h, rgba, png, why))
        WriteWholeFile(path, png, why);
    if (why.empty()) return true;
    Log::Error(fmt::format("Screenshot '{}' not written: {}", path, why));
    if (error != nullptr) *error = why;
    return false;
}

}  // namespace engine
