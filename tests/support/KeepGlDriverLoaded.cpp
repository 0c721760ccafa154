// Keeps the OpenGL driver loaded for the whole test program, as the game keeps it for its whole
// run. Tests open and close many windows; without this SDL unloads the driver with the last
// window, and the leak checker then reports the driver's own lasting allocations as leaks it
// cannot name.
#include <SDL.h>
#include <gtest/gtest.h>

namespace {

struct KeepGlDriverLoaded : ::testing::Environment {
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
};

[[maybe_unused]] const bool g_registered =
    (::testing::AddGlobalTestEnvironment(new KeepGlDriverLoaded), true);

}  // namespace
