// SafeArea: anchors the rect to the safe part of the screen.
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Converts a safe rectangle in pixels into anchors with zero offsets, so the rect follows it as
// fractions of its parent. The override is shared by all instances, and changing it marks all
// layout dirty so the layout gets recomputed.
std::optional<Rect>& Override() {
    static std::optional<Rect> area;
    return area;
}
}  // namespace

Rect SafeArea::CurrentSafeArea(Vector2Int screen) {
    if (Override()) return *Override();
    return {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
}

void SafeArea::SetSafeAreaOverride(std::optional<Rect> area) {
    Override() = area;
    UiSystem::MarkAllLayoutDirty();
}

void SafeArea::SetLayout(int axis) {
    // Both axes are set together in the pass for axis 0.
    if (axis != 0) return;
    auto* rt = UiCast<RectTransform>(gameObject()->transform());
    Vector2Int screen = UiSystem::screenSize();
    if (!rt || screen.x <= 0 || screen.y <= 0) return;
    Rect safe = CurrentSafeArea(screen);
    float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    // On a 1000 by 2000 screen, a safe rect at y 100 with height 1800 gives vertical anchors 0.05
    // and 0.95.
    Vector2 aMin{safe.xMin() / w, safe.yMin() / h}, aMax{safe.xMax() / w, safe.yMax() / h};
    // The setter marks the layout dirty, so it is called only when something differs.
    if (rt->anchorMin() != aMin || rt->anchorMax() != aMax || rt->offsetMin() != Vector2{} ||
        rt->offsetMax() != Vector2{})
        rt->SetAnchorsAndOffsets(aMin, aMax, {}, {});
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::SafeArea, SafeArea)
