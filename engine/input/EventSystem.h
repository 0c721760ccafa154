// EventSystem: routes the pointers (the left mouse button and every finger) to objects, once per
// frame in the Pointer stage. The topmost UI element under the pointer that takes raycasts wins;
// when there is none, the PhysicsRaycaster on the main camera picks the nearest world collider.
//
// A press sends down to the nearest object up the hierarchy (from the one hit) that handles it.
// Release sends up to that object and click when the pointer is released over the same click
// target, however far it moved meanwhile. Drag goes to the nearest drag handler: begin once the
// pointer has moved pixelDragThreshold pixels from the press, then drag with the movement since
// the last event, then end at release. When the drag handler is another object than the pressed
// one (a list holding buttons), the pressed object gets its up at once and no click.
// The mouse has pointerId -1; fingers have their fingerId.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"

namespace engine {

class EventSystem {
public:
    static inline float pixelDragThreshold = 1;

    // Whether the pointer (-1 the mouse, else a fingerId) is over a UI element that takes
    // raycasts.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // Every UI element under the point, topmost first, with its object's layer.
    static void RaycastAll(Vector2 screenPoint, std::vector<UiRaycastResult>& results);

    // The Pointer stage.
    static void Process();
    // Drops every pointer in progress without sending anything.
    static void Reset();
};

}  // namespace engine
