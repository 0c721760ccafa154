// MouseController: the visible cursor of the video build (recordings show where the player
// points). When it starts outside the video build it switches itself off; in the video build it
// hides the system pointer and draws its own texture at the pointer in the immediate-mode pass,
// the click texture while the primary button is held.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Texture;
template <class T>
class Fields;
}  // namespace engine

class MouseController : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<MouseController>& f);

    std::string cursor_normal = "cursor_normal";  // sprite names under data/sprites
    std::string cursor_click = "cursor_click";
    engine::Vector2 cursorSize{100, 100};  // pixels
    engine::Vector2 offset{50, 50};        // pixels from the rectangle's top left to the pointer

    // The texture drawn now; null outside the video build.
    const engine::Texture* cursor() const { return cursor_.get(); }

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Texture> cursor_, normal_, click_;
    bool hidSystemCursor_ = false;
};
