// 2-D draw data: what a canvas hands the renderer each frame. Coordinates are canvas pixels
// (origin at the bottom left, y up); a screen canvas maps them to the screen, a world-space
// canvas places them in the world with its matrix.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;
class Camera;

// Texture coordinates have their origin at the bottom left of the texture (v grows upwards).
struct Vertex2D {
    float x, y;
    float u, v;
    uint32_t rgba;  // 0xAABBGGRR in memory order r, g, b, a
};

struct DrawCmd2D {
    const Texture* texture = nullptr;  // null: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip;  // canvas pixels, when clipped
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCmd2D> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    static uint32_t PackColor(const Color& c);
    // A quad from (x0, y0) to (x1, y1) with texture coordinates; merges with the last command
    // when the texture and clip are the same.
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 const Color& color, const Texture* texture, const Rect* clip = nullptr);
    // A quad with four arbitrary corners (bottom-left, bottom-right, top-right, top-left).
    void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color,
                 const Texture* texture, const Rect* clip = nullptr);
};

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// One canvas ready to draw.
struct CanvasDraw {
    CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Camera* camera = nullptr;        // ScreenSpaceCamera / WorldSpace: the camera that draws it
    Matrix4x4 canvasToWorld;         // WorldSpace: canvas pixels to world
    int layer = 0;                   // WorldSpace: culled by the cameras' masks
    const DrawList2D* list = nullptr;
};

// The UI system fills the canvases to draw for a frame of the given screen size.
using CanvasSource = std::function<void(int screenWidth, int screenHeight, std::vector<CanvasDraw>&)>;

}  // namespace engine

namespace engine {
// The UI system registers its canvases here; the renderer asks for them each frame.
void SetCanvasSource(CanvasSource source);
const CanvasSource& GetCanvasSource();
}  // namespace engine
