// Slider: value bookkeeping, fill and handle placement, pointer dragging.
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Keeps one number within a range and shows it through the anchors of a fill and a handle. Pointer
// events become a fraction along the slider's track, which passes through SetNormalizedValue and
// SetValue to Set, where the value is clamped, drawn and announced. The range fields are public
// and may change at any time, so reads clamp the stored value again.
void Slider::Reflect(Fields<Slider>& f) {
    f("fillRect", &Slider::fillRect);
    f("handleRect", &Slider::handleRect);
    f("direction", &Slider::direction);
    f("minValue", &Slider::minValue);
    f("maxValue", &Slider::maxValue);
    f("wholeNumbers", &Slider::wholeNumbers);
    f("interactable", &Slider::interactable);
    // Bound to the stored field directly, so going through it neither clamps nor fires the event;
    // OnEnable does the clamping.
    f("value", &Slider::value_);
    f("onValueChanged", &Slider::onValueChanged);
}

float Slider::ClampValue(float v) const {
    // Sorting the ends lets minValue be above maxValue, which makes the value fall as the slider
    // advances.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const {
    return ClampValue(value_);
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute, so it reads as 0.
    return minValue == maxValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value());
}
void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(minValue, maxValue, v));
}

void Slider::Set(float v, bool notify) {
    // The old value is read clamped, so the event reports a change in what callers could see. For
    // a whole-number range of 0 to 10 at 8, setting 7.6 rounds to 8 and fires nothing.
    float old = value();
    value_ = ClampValue(v);
    // Done before the event, so listeners find the fill and handle already in place.
    UpdateVisuals();
    if (notify && value_ != old) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 aMin{0, 0}, aMax{1, 1};
        auto* image = fill->gameObject()->GetComponent<Image>();
        // A filled image shows the value by fillAmount and keeps its anchors stretched over the
        // whole parent.
        if (image && image->type == Image::Type::Filled) {
            image->fillAmount = n;
        } else if (reverse) {
            (axis == 0 ? aMin.x : aMin.y) = 1 - n;
        } else {
            (axis == 0 ? aMax.x : aMax.y) = n;
        }
        fill->SetAnchorMin(aMin);
        fill->SetAnchorMax(aMax);
    }
    // Both anchors meet at the value along the slider's axis, so the handle's length there comes
    // from its sizeDelta alone; across it, the handle stretches with its parent.
    if (RectTransform* handle = handleRect.get()) {
        float p = reverse ? 1 - n : n;
        Vector2 aMin{0, 0}, aMax{1, 1};
        (axis == 0 ? aMin.x : aMin.y) = p;
        (axis == 0 ? aMax.x : aMax.y) = p;
        handle->SetAnchorMin(aMin);
        handle->SetAnchorMax(aMax);
    }
}

void Slider::UpdateDrag(Vector2 screenPoint) {
    if (!interactable || !isActiveAndEnabled()) return;
    // The handle moves within its parent; without one, the fill's parent or the slider itself.
    RectTransform* area = nullptr;
    if (handleRect) area = handleRect->parentRect();
    if (!area && fillRect) area = fillRect->parentRect();
    if (!area) area = UiCast<RectTransform>(gameObject()->transform());
    Vector2 local;
    if (!area || !UiSystem::ScreenPointToLocalPoint(area, screenPoint, local)) return;
    Rect r = area->rect();
    bool horizontalAxis =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float len = horizontalAxis ? r.width : r.height;
    if (len <= 0) return;
    // Subtracting the rect's origin removes the pivot: in a 200 wide area with pivot 0.5, local x
    // 50 gives (50 + 100) / 200 = 0.75, or 0.25 when reversed.
    float n = horizontalAxis ? (local.x - r.x) / len : (local.y - r.y) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    // Clamped so that a pointer beyond the track's end holds the value at that end.
    SetNormalizedValue(Mathf::Clamp01(n));
}

// A press alone already moves the value to the pointer, before any drag begins.
void Slider::OnPointerDown(PointerEventData& e) {
    UpdateDrag(e.position);
}
void Slider::OnBeginDrag(PointerEventData& e) {
    UpdateDrag(e.position);
}
void Slider::OnDrag(PointerEventData& e) {
    UpdateDrag(e.position);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Slider, Slider)
