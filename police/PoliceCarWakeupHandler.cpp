// PoliceCarWakeupHandler: passes the tap to the car above it.
#include "police/PoliceCarWakeupHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "police/Agent_Police.h"

void PoliceCarWakeupHandler::OnPointerClick(engine::PointerEventData&) {
    if (Agent_Police* car = gameObject()->GetComponentInParent<Agent_Police>(true)) car->WakeUp();
}

ENGINE_REGISTER_COMPONENT(PoliceCarWakeupHandler)
