/*
 * Opens the SDL window with its OpenGL context, drains the platform's event queue and presents
 * finished frames. A window holds one reference on SDL's video and event subsystems, taken in Open
 * and given back by the destructor, or by Open itself when a later step fails. The window opened
 * last is the current one until it is destroyed. Event handlers sit in a list shared by the whole
 * process, so they can be added before a window exists and stay after it closes.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<std::pair<int, std::function<void(const SDL_Event&)>>>& Handlers() {
    static std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> h;
    return h;
}
int g_nextHandler = 1;
Window* g_current = nullptr;
}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    // Failure undoes the earlier steps in reverse order, so nothing stays open behind a null
    // result.
    if (!ctx) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, ctx);
    SDL_GL_SetSwapInterval(0);  // the main loop paces frames itself
    auto win = std::unique_ptr<Window>(new Window());
    win->window_ = w;
    win->context_ = ctx;
    g_current = win.get();
    Log::Info(fmt::format("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    return win;
}

Window::~Window() {
    // A window opened later may have taken over as current; then it stays so.
    if (g_current == this) g_current = nullptr;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The loop goes on after a quit request, so the events queued behind it still reach the
        // handlers.
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Engine::SendApplicationFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::SendApplicationFocus(false);
        }
        // Iterates over a copy, so a handler may add or remove handlers; the change counts from
        // the next event.
        auto handlers = Handlers();
        for (auto& [id, fn] : handlers) fn(e);
    }
    return open;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

// Size in pixels, not window units: with high DPI, a window 1280 units wide can be 2560 pixels
// wide.
int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int Window::AddEventHandler(std::function<void(const SDL_Event&)> handler) {
    // Ids start at 1 and are not reused after a removal.
    int id = g_nextHandler++;
    Handlers().emplace_back(id, std::move(handler));
    return id;
}

void Window::RemoveEventHandler(int id) {
    std::erase_if(Handlers(), [id](auto& p) { return p.first == id; });
}

Window* Window::Current() { return g_current; }

}  // namespace engine
