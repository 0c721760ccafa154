// Touch: one finger on the screen (or the left mouse button held on a desktop) as seen this frame.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
    bool fromMouse = false;  // the left mouse button standing in for a finger
};

}  // namespace engine
