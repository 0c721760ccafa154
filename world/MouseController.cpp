// MouseController: the build test, the texture by button state, the draw at the pointer.
#include "world/MouseController.h"

#include "engine/core/Reflect.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/render/Texture.h"
#include "world/CurrentBuildType.h"

// Swaps the system pointer for a drawn texture in the video build only. Start decides this once,
// Update picks the texture, OnGUI draws it, and OnDestroy gives the system pointer back.
void MouseController::Reflect(engine::Fields<MouseController>& f) {
    f("cursor_normal", &MouseController::cursor_normal);
    f("cursor_click", &MouseController::cursor_click);
    f("cursorSize", &MouseController::cursorSize);
    f("offset", &MouseController::offset);
}

void MouseController::Start() {
    // Leaving here keeps cursor_ null and hidSystemCursor_ false, so OnGUI and OnDestroy do
    // nothing.
    if (CurrentBuildType() != EBuildType::Video) {
        SetEnabled(false);
        return;
    }
    normal_ = engine::Resources::LoadTexture(cursor_normal);
    click_ = engine::Resources::LoadTexture(cursor_click);
    engine::ImmediateGui::SetSystemCursorVisible(false);
    hidSystemCursor_ = true;
    cursor_ = normal_;
}

void MouseController::Update() {
    cursor_ = engine::Input::GetMouseButton(0) ? click_ : normal_;
}

void MouseController::OnGUI() {
    if (!cursor_) return;
    engine::Vector3 pointer = engine::Input::mousePosition();
    // The pointer's y counts from the bottom and the rectangle's from the top: with height 1080,
    // pointer y 300 and offset 50, top is 730.
    float top = static_cast<float>(engine::Camera::ScreenSize().y) - pointer.y - offset.y;
    engine::ImmediateGui::DrawTexture(cursor_,
                                      {pointer.x - offset.x, top, cursorSize.x, cursorSize.y});
}

void MouseController::OnDestroy() {
    if (hidSystemCursor_) engine::ImmediateGui::SetSystemCursorVisible(true);
}

ENGINE_REGISTER_COMPONENT(MouseController)
