// Canvas: registration with the UI system and the render-mode settings.
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Connects a canvas to the UI system for as long as it is enabled, and makes sure in Awake that
// its object has a RectTransform. The render mode is reflected through its setter, so a real
// change of mode also marks the layout dirty.
void Canvas::Reflect(Fields<Canvas>& f) {
    f.Property("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode);
    f("worldCamera", &Canvas::worldCamera);
    f("planeDistance", &Canvas::planeDistance);
    f("sortingOrder", &Canvas::sortingOrder);
}

RectTransform* Canvas::rectTransform() const {
    return UiCast<RectTransform>(gameObject()->transform());
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    if (mode == renderMode_) return;
    renderMode_ = mode;
    layoutDirty_ = true;
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent and passes over disabled canvases, so a canvas whose canvas
    // ancestors are disabled counts as a root.
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
}
void Canvas::OnEnable() {
    UiSystem::RegisterCanvas(this);
}
void Canvas::OnDisable() {
    UiSystem::UnregisterCanvas(this);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Canvas, Canvas)
