// MouseController: the drawn pointer of the video build (recordings show where the player
// points). When it starts in any other build it switches itself off. In the video build it hides
// the system pointer, shows `cursor_click` while the left button is held and `cursor_normal`
// otherwise, and draws it in the immediate-mode pass. Switched off, it gives the system pointer
// back.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {
class Texture;
}

class MouseController : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<MouseController>& f);

    std::string cursor_normal = "cursor_normal";  // sprite drawn while no button is held
    std::string cursor_click = "cursor_click";    // sprite drawn while the left button is held
    engine::Vector2 cursorSize{100, 100};         // pixels on screen
    engine::Vector2 offset{50, 50};  // from the pointer to the picture's top-left corner

    // The texture drawn now; null outside the video build.
    const std::shared_ptr<engine::Texture>& cursor() const { return cursor_; }
    // Where the picture goes this frame: pixels from the screen's top left.
    engine::Rect CursorRect() const;

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::Texture> cursor_;
    std::shared_ptr<engine::Texture> normal_;
    std::shared_ptr<engine::Texture> click_;
    bool hidSystemCursor_ = false;
};
