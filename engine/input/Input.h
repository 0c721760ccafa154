// Input: keyboard, mouse, wheel, touches and named axes, as a per-frame snapshot taken in the
// Input stage of each frame. Platform events (SDL) and injected events (tests, scripted headless
// input) go through one queue, so both are seen the same way: an event queued before a frame is
// visible during that frame.
//
// Positions are screen pixels with the origin at the bottom left, y up.
// On a desktop the left mouse button held down is also one touch (fromMouse), so code written
// for fingers can be driven with a mouse. SDL's mouse events made from fingers move the mouse
// but do not make that extra touch, and SDL's touch events made from the mouse are dropped, so
// no press arrives twice.
// A touch that begins and ends within one frame shows Began in that frame and Ended in the next,
// so a quick tap is never lost.
//
// Axes: "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W) go from -1 to
// 1. GetAxis is smoothed: it moves towards the keys' value at 3 units per second, returns to 0 at
// 3 units per second, and snaps to 0 when the direction reverses; GetAxisRaw is -1, 0 or 1.
// "Mouse ScrollWheel" is 0.1 per wheel notch this frame (positive away from the user);
// "Mouse X" / "Mouse Y" are 0.1 per pixel the mouse moved this frame.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKeyUp(KeyCode key);    // released this frame
    static bool anyKey();
    static bool anyKeyDown();

    static Vector3 mousePosition();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    // Unknown axis names are logged and read as 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static int touchCount();
    // The touch at `index` (0 .. touchCount-1); an index out of range is logged and reads as an
    // empty touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // A platform event; the window's event pump calls this for every event.
    static void HandleEvent(const SDL_Event& event);

    // Injected events join the same queue as platform events.
    static void InjectKey(KeyCode key, bool down);
    static void InjectMouseButton(int button, bool down);
    static void InjectMousePosition(Vector2 screenPosition);
    static void InjectMouseWheel(Vector2 delta);
    // A finger of the injected touch device: `finger` names it across calls (it is not the
    // fingerId the game sees, which is the lowest free number). Began, Moved (position),
    // Ended or Canceled.
    static void InjectTouch(int finger, TouchPhase phase, Vector2 screenPosition);

    // The Input stage: applies the queued events and computes this frame's edges and axes.
    static void Update();
    // Forgets all state and queued events (tests start clean with this).
    static void Reset();
};

}  // namespace engine
