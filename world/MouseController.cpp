// MouseController: the video build's pointer.
#include "world/MouseController.h"

#include "engine/core/Scene.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "state/GameConfig.h"

void MouseController::Reflect(engine::Fields<MouseController>& f) {
    f("cursor_normal", &MouseController::cursor_normal);
    f("cursor_click", &MouseController::cursor_click);
    f("cursorSize", &MouseController::cursorSize);
    f("offset", &MouseController::offset);
}

engine::Rect MouseController::CursorRect() const {
    engine::Vector3 pointer = engine::Input::mousePosition();
    float screenHeight = static_cast<float>(engine::Camera::ScreenSize().y);
    // The immediate-mode pass counts y from the top, the input from the bottom.
    return {pointer.x - offset.x, screenHeight - pointer.y - offset.y, cursorSize.x, cursorSize.y};
}

namespace {
// The scene's build setting, else the one named at launch; no GameConfig is made for the asking
// (one that starts switches the log off).
EBuildType CurrentBuildType() {
    if (auto* config = engine::FindObjectOfType<GameConfig>()) return config->BuildType;
    return GameConfig::LaunchBuildType().value_or(EBuildType::APK);
}
}  // namespace

void MouseController::Start() {
    if (CurrentBuildType() != EBuildType::Video) {
        SetEnabled(false);
        return;
    }
    normal_ = engine::Resources::LoadTexture(cursor_normal);
    click_ = engine::Resources::LoadTexture(cursor_click);
    engine::Cursor::SetVisible(false);
    hidSystemCursor_ = true;
    cursor_ = normal_;
}

void MouseController::Update() {
    cursor_ = engine::Input::GetMouseButton(0) ? click_ : normal_;
}

void MouseController::OnGUI() {
    if (cursor_) engine::ImmediateGui::DrawTexture(cursor_, CursorRect());
}

void MouseController::OnDisable() {
    if (!hidSystemCursor_) return;
    engine::Cursor::SetVisible(true);
    hidSystemCursor_ = false;
}

ENGINE_REGISTER_COMPONENT(MouseController)
