// Graphic: shared state of drawn UI elements.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Links drawn elements to their rect, their canvas and the layout pass. SetLayoutDirty reports a
// change whenever there is an object, while SetSizeDirty does so only if an active layout
// controller could be measuring the graphic.
void Graphic::Reflect(Fields<Graphic>& f) {
    f("color", &Graphic::color);
    f("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return UiCast<RectTransform>(gameObject()->transform());
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>(true);
}

void Graphic::SetLayoutDirty() {
    if (gameObject()) UiSystem::MarkLayoutDirty(gameObject());
}

void Graphic::SetSizeDirty() {
    auto measured = [](const GameObject* go) {
        if (!go) return false;
        for (auto& c : go->components())
            if (UiCast<ILayoutController>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    };
    // Only the object and its direct parent are checked, so swapping a sprite in a rect without
    // controllers there costs no new layout.
    if (gameObject() && (measured(gameObject()) || measured(gameObject()->parent())))
        SetLayoutDirty();
}

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

}  // namespace engine
