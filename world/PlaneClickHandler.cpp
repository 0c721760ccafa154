// PlaneClickHandler: the drag sum since the press, then the bubbles closed on a still tap.
#include "world/PlaneClickHandler.h"

#include "engine/core/Reflect.h"
#include "state/GameData.h"
#include "world/IStationPanels.h"

void PlaneClickHandler::OnPointerDown(engine::PointerEventData&) {
    delta = {};
}

void PlaneClickHandler::OnDrag(engine::PointerEventData& e) {
    delta = delta + e.delta;
}

void PlaneClickHandler::OnPointerClick(engine::PointerEventData&) {
    if (!GameData::IsGuideCompleted()) return;
    if (delta.x * delta.x + delta.y * delta.y >= 1.0f) return;
    if (IStationPanels* panels = Registered<IStationPanels>::Get()) panels->HideStationBubbles();
}

ENGINE_REGISTER_COMPONENT(PlaneClickHandler)
