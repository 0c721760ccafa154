// The game window: SDL2 with an OpenGL 3.3 core context (functions loaded through libepoxy),
// the platform event pump and buffer swaps.
#pragma once

#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

class Window {
public:
    // Null (with the reason in `error`) when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                        std::string& error);
    ~Window();

    // Pumps platform events: handlers see each one; false once the window was asked to close.
    bool PumpEvents();
    void Swap();
    int width() const;
    int height() const;
    void* glContext() const { return context_; }
    SDL_Window* sdlWindow() const { return window_; }

    // Every platform event goes to these (input, immediate-mode UI).
    static int AddEventHandler(std::function<void(const SDL_Event&)> handler);
    static void RemoveEventHandler(int id);
    static Window* Current();

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
