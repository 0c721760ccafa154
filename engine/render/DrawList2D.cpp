/*
 * Collects coloured, textured quads into one vertex and one index array, cut into commands that
 * share a texture and clip, and keeps the function that supplies canvases to the renderer. The
 * corner form of AddQuad does the work and the rectangle form feeds it. Commands stay in the order
 * the quads were added, so later quads draw over earlier ones.
 */
#include "engine/render/DrawList2D.h"

namespace engine {

uint32_t DrawList2D::PackColor(const Color& c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128, and (1, 0.5, 0, 1) packs to 0xFF0080FF.
    auto b = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

void DrawList2D::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                         float v1, const Color& color, const Texture* texture, const Rect* clip) {
    const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    AddQuad(corners, uvs, color, texture, clip);
}

void DrawList2D::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color,
                         const Texture* texture, const Rect* clip) {
    bool clipped = clip != nullptr;
    Rect r = clip ? *clip : Rect{};
    // Only the last command is compared; joining an older one would change the drawing order.
    if (commands.empty() || commands.back().texture != texture || commands.back().clipped != clipped ||
        (clipped && !(commands.back().clip == r))) {
        DrawCmd2D cmd;
        cmd.texture = texture;
        cmd.firstIndex = static_cast<uint32_t>(indices.size());
        cmd.clipped = clipped;
        cmd.clip = r;
        commands.push_back(cmd);
    }
    // Indices count from the start of the list: a second quad has base 4 and adds 4, 5, 6, 4, 6,
    // 7.
    uint32_t base = static_cast<uint32_t>(vertices.size());
    uint32_t rgba = PackColor(color);
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, rgba});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    commands.back().indexCount += 6;
}

}  // namespace engine

namespace engine {
namespace {
// Holds an empty function until one is set, so callers must test it before the call.
CanvasSource& Source() {
    static CanvasSource source;
    return source;
}
}  // namespace
void SetCanvasSource(CanvasSource source) { Source() = std::move(source); }
const CanvasSource& GetCanvasSource() { return Source(); }
}  // namespace engine
