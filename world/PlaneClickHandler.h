// PlaneClickHandler: the tap on empty ground. Once the first-run guide is over, a tap that
// moved less than one pixel since its press closes the station bubbles (unlock and level-up).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"

class PlaneClickHandler : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerClickHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    engine::Vector2 delta;  // drag distance since the last press, in pixels
};
