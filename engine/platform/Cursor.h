// Cursor: whether the system's mouse pointer shows over the window. A game that draws a pointer
// of its own hides the system one. Headless there is no pointer; the setting is kept all the same.
#pragma once

namespace engine {

class Cursor {
public:
    static void SetVisible(bool visible);
    static bool visible() { return visible_; }
    // Back to the shown pointer (tests start clean with this).
    static void Reset() { SetVisible(true); }

private:
    static inline bool visible_ = true;
};

}  // namespace engine
