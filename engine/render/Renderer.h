// Renderer: draws a frame (cameras in depth order with their overlay stacks, mesh and line
// renderers, world-space then screen-space canvases, then the immediate-mode pass). The OpenGL
// renderer serves a window; the null renderer serves headless runs and still asks the canvas
// source for its canvases each frame, so UI layout runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Window;

// The scene's one directional light and the ambient term of the lit shader.
struct SceneLight {
    Vector3 direction{-0.32f, -0.77f, 0.55f};  // the way the light travels
    Color color{0.6f, 0.6f, 0.6f, 1.0f};
    Color ambient{0.5f, 0.5f, 0.5f, 1.0f};
};

struct RenderStats {
    int cameras = 0;
    int meshRenderers = 0;  // drawn, after layer and view culling, summed over cameras
    int lines = 0;
    int canvases = 0;
    int drawCalls = 0;
    int64_t meshTriangles = 0;  // of the mesh renderers drawn
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Makes the frame's renderer: OpenGL for a window with a context, else the null renderer.
    // It draws in the Render stage of every frame until Uninstall.
    static Renderer* Install(Window* window);
    static void Uninstall();
    static Renderer* Current();

    // Runs after the canvases each frame, in the OpenGL renderer (the debug panel's hook).
    static void SetImmediateModePass(std::function<void()> pass);
    static const std::function<void()>& ImmediateModePass();

    static SceneLight& Light();

    virtual bool IsNull() const = 0;
    // Draws one frame into the current target.
    virtual void RenderFrame() = 0;
    // The frame just drawn, RGBA rows from the top; false when there is nothing to read.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
    // Writes the frame just drawn as a PNG; false (and an error in the log, and the reason in
    // `error` when given) on failure.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

}  // namespace engine
