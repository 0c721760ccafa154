// ScrollRect: dragging, clamping and normalised positions of a scroll view.
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Scrolls by changing the content's anchoredPosition. Measure puts content and viewport in the
// same canvas pixels, the clamping and normalised-position code works out a shift there, and
// MoveContent applies it in the content's own units and fires the event. A drag sets the position
// from where it began and then clamps, while LateUpdate clamps whenever no drag is running.
// Content and viewport are looked up afresh on each use.
void ScrollRect::Reflect(Fields<ScrollRect>& f) {
    f("content", &ScrollRect::content);
    f("viewport", &ScrollRect::viewport);
    f("horizontal", &ScrollRect::horizontal);
    f("vertical", &ScrollRect::vertical);
    f("movementType", &ScrollRect::movementType);
    f("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return UiCast<RectTransform>(gameObject()->transform());
}

bool ScrollRect::Measure(Rect& contentRect, Rect& viewRect, Vector2& unit) const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    Vector2 contentScale, viewScale;
    if (!c || !v || !UiSystem::CanvasRectOf(c, contentRect, contentScale) ||
        !UiSystem::CanvasRectOf(v, viewRect, viewScale))
        return false;
    Vector3 ls = c->localScale();
    // anchoredPosition is not affected by the content's own scale, so that factor is divided out:
    // a canvas scale of 3 with a localScale of 1.5 leaves 2 pixels per unit.
    unit = {ls.x != 0 ? contentScale.x / ls.x : 0, ls.y != 0 ? contentScale.y / ls.y : 0};
    // Callers divide by unit, so a zero on either axis counts as a failed measurement.
    return unit.x != 0 && unit.y != 0;
}

void ScrollRect::MoveContent(Vector2 delta) {
    // No event fires for a zero move, which keeps the clamp in LateUpdate quiet while the content
    // is in place.
    if (delta.x == 0 && delta.y == 0) return;
    content->SetAnchoredPosition(content->anchoredPosition() + delta);
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

// With a viewport from 0 to 100 and content from 20 to 320, the gap on the left gives a shift of
// -20 pixels, or -10 units when unit is 2.
void ScrollRect::ClampContent() {
    Rect cr, vr;
    Vector2 unit;
    if (movementType == MovementType::Unrestricted || !Measure(cr, vr, unit)) return;
    Vector2 d;
    if (horizontal) {
        if (cr.width <= vr.width)
            d.x = vr.xMin() - cr.xMin();
        else if (cr.xMin() > vr.xMin())
            d.x = vr.xMin() - cr.xMin();
        else if (cr.xMax() < vr.xMax())
            d.x = vr.xMax() - cr.xMax();
    }
    if (vertical) {
        // Content that fits is aligned at yMax, the top edge, whereas the horizontal case aligns
        // at xMin.
        if (cr.height <= vr.height)
            d.y = vr.yMax() - cr.yMax();
        else if (cr.yMin() > vr.yMin())
            d.y = vr.yMin() - cr.yMin();
        else if (cr.yMax() < vr.yMax())
            d.y = vr.yMax() - cr.yMax();
    }
    MoveContent({d.x / unit.x, d.y / unit.y});
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Rect cr, vr;
    Vector2 unit;
    if (!Measure(cr, vr, unit)) return 0;
    float cMin = axis == 0 ? cr.xMin() : cr.yMin(), vMin = axis == 0 ? vr.xMin() : vr.yMin();
    float range = axis == 0 ? cr.width - vr.width : cr.height - vr.height;
    // With nothing to scroll, report the resting place: left is 0 and top is 1.
    if (range <= 0) return axis == 0 ? 0.0f : 1.0f;
    // Content 300 wide starting at -50 behind a viewport 100 wide starting at 0 gives 50 / 200 =
    // 0.25.
    return Mathf::Clamp01((vMin - cMin) / range);
}

void ScrollRect::SetNormalizedOnAxis(int axis, float v) {
    Rect cr, vr;
    Vector2 unit;
    if (!Measure(cr, vr, unit)) return;
    float range = axis == 0 ? cr.width - vr.width : cr.height - vr.height;
    if (range <= 0) return;
    float cMin = axis == 0 ? cr.xMin() : cr.yMin(), vMin = axis == 0 ? vr.xMin() : vr.yMin();
    // The inverse of NormalizedOnAxis: 0.25 over a range of 200 puts the content's start 50 pixels
    // before the viewport's.
    float wanted = vMin - Mathf::Clamp01(v) * range;
    Vector2 d;
    (axis == 0 ? d.x : d.y) = (wanted - cMin) / (axis == 0 ? unit.x : unit.y);
    MoveContent(d);
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedOnAxis(1, v);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedOnAxis(0, v);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    RectTransform* v = View();
    // If the pointer cannot be mapped into the viewport, no drag starts and OnDrag ignores the
    // events that follow.
    dragging_ = v && UiSystem::ScreenPointToLocalPoint(v, e.position, pointerStart_);
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!UiSystem::ScreenPointToLocalPoint(View(), e.position, local)) return;
    // Measured from the drag's start rather than summed per event, so after overshooting a limit
    // the content keeps its original offset to the pointer on the way back.
    Vector2 pos = contentStart_ + (local - pointerStart_);
    if (!horizontal) pos.x = contentStart_.x;
    if (!vertical) pos.y = contentStart_.y;
    content->SetAnchoredPosition(pos);
    ClampContent();
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    // Catches content or viewport sizes that changed outside a drag; OnDrag clamps for itself.
    if (content && !dragging_) ClampContent();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::ScrollRect, ScrollRect)
