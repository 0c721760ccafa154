// PoliceCarWakeupHandler: the tap target under every police car; a tap wakes the car.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/PointerEvents.h"

namespace engine {
template <class T>
class Fields;
}

class PoliceCarWakeupHandler : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static void Reflect(engine::Fields<PoliceCarWakeupHandler>&) {}
    void OnPointerClick(engine::PointerEventData&) override;
};
