// ScrollRect: a scroll view. Dragging moves the content inside the viewport, kept so the
// content always covers the viewport (or sits at its top/left when smaller); what lies outside
// the viewport is clipped.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    static void Reflect(Fields<ScrollRect>& f);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rect when empty
    bool horizontal = true;
    bool vertical = true;
    // Elastic behaves as Clamped: the content stops at its edges.
    MovementType movementType = MovementType::Clamped;
    UiEvent<Vector2> onValueChanged;

    // 0 bottom/left, 1 top/right of the scrollable range.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    // Moves the content back inside its limits (after its size changed).
    void ClampContent();

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Rects of the content and the viewport in canvas pixels, and canvas pixels per unit of the
    // content's anchoredPosition.
    bool Measure(Rect& contentRect, Rect& viewRect, Vector2& unit) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float v);
    void MoveContent(Vector2 delta);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
};

}  // namespace engine
