// UiSystem: the canvases of the world and the per-frame UI pass: layout (size fitters, layout
// groups, rects), drawing order and clipping, the draw lists handed to the renderer, and the
// raycast that tells the pointer routing which elements lie under a screen point. A canvas is
// placed as it is enabled and laid out before the next frame's updates; every frame's render
// stage lays out again the canvases under which something changed: a rect's values, position
// or scale, an object or component switched on or off, added, removed or moved, a text or
// sprite that a layout group or size fitter measures, the screen size or a canvas's scale.
// Code that changes a layout field (a font size, a layout element's sizes, a group's spacing)
// marks it with Graphic::SetLayoutDirty or LayoutRebuilder::MarkLayoutForRebuild.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

class UiSystem {
public:
    static void RegisterCanvas(Canvas* canvas);
    static void UnregisterCanvas(Canvas* canvas);

    // The layout pass over every active root canvas, for the camera's screen size or a given one.
    static void Layout();
    static void Layout(int screenWidth, int screenHeight);
    // The layout pass over the active root canvases whose layout is out of date (and over all
    // of them when the screen size changed).
    static void LayoutChanged(int screenWidth, int screenHeight);
    // Marks out of date the layout of every canvas on `go` or above it.
    static void MarkLayoutDirty(const GameObject* go);
    static void MarkAllLayoutDirty();
    // Lays out (unless this frame's render stage just did) and fills the canvases' draw lists.
    static void BuildCanvasDraws(int screenWidth, int screenHeight, std::vector<CanvasDraw>& out);
    // Elements that take raycasts under a screen point, topmost first.
    static void Raycast(Vector2 screenPoint, std::vector<UiRaycastResult>& out);
    static bool IsPointerOverUI(Vector2 screenPoint);

    // The screen size of the last layout pass.
    static Vector2Int screenSize();
    // A screen point in a canvas's pixel space (through the camera ray for camera and
    // world-space canvases).
    static bool ScreenPointToCanvasPoint(const Canvas* canvas, Vector2 screenPoint, Vector2& out);
    // A screen point in a rect's local space (the pivot at the origin).
    static bool ScreenPointToLocalPoint(const RectTransform* rt, Vector2 screenPoint, Vector2& out);
    // A rect in its canvas's pixel space, and canvas pixels per local unit, as last laid out.
    static bool CanvasRectOf(const RectTransform* rt, Rect& rect, Vector2& scale);
    // The centre of a rect in screen pixels, laid out for the current screen (through the
    // camera for world-space canvases); false when the rect is under no canvas or, in the
    // world, behind the camera.
    static bool ScreenCenterOf(const RectTransform* rt, Vector2& out);

    // Registers the canvas source, the UI raycaster and the render-stage layout hook (done at
    // start-up; safe to call again).
    static void Install();
};

}  // namespace engine
