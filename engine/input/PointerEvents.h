// Pointer events shared by the UI and the world: what a handler is told, the handler
// interfaces a component implements, and the seam through which the UI system answers
// "what UI is under this point".
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;                            // -1 the left mouse button, 0.. touches
    Vector2 position;                             // screen pixels, origin bottom left
    Vector2 pressPosition;                        // where the press began
    Vector2 delta;                                // movement since the last event
    GameObject* pointerPress = nullptr;           // the object that received the press
    GameObject* pointerCurrentRaycast = nullptr;  // what is under the pointer now
    bool dragging = false;
    // World hits: where the ray met the collider.
    Vector3 worldPosition;
    float distance = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// One UI element under a screen point, topmost first.
struct UiRaycastResult {
    GameObject* gameObject = nullptr;
    int layer = 0;
    int depth = 0;  // drawing order; higher is nearer the viewer
};

using UiRaycaster = std::function<void(Vector2 screenPoint, std::vector<UiRaycastResult>& out)>;
// The UI system registers how to find elements that take raycasts under a point.
void SetUiRaycaster(UiRaycaster raycaster);
const UiRaycaster& GetUiRaycaster();

}  // namespace engine
