// ContentSizeFitter: applies the content's size to the rect.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace engine {

// Measures the content through LayoutUtility and writes the result to the object's own rect, one
// axis per call.
void ContentSizeFitter::Reflect(Fields<ContentSizeFitter>& f) {
    f("horizontalFit", &ContentSizeFitter::horizontalFit);
    f("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = UiCast<RectTransform>(gameObject()->transform());
    // An unconstrained axis is left untouched, so its size stays with whatever else sets it.
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    // The cast relies on the layout protocol's axis numbers, 0 horizontal and 1 vertical, matching
    // RectTransform::Axis.
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::ContentSizeFitter, ContentSizeFitter)
