// TipsClickHandler: a tip dropped by a police car. A tap pays its money (at least 1) once, shows
// the amount rising and removes the tip.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/PointerEvents.h"
#include "state/Money.h"

namespace engine {
template <class T>
class Fields;
}

class TipsClickHandler : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static void Reflect(engine::Fields<TipsClickHandler>&) {}

    ::Money money;

    void Init(::Money amount) { money = amount; }
    // Pays the tip, unless it has already been taken.
    void Collect();
    void OnPointerClick(engine::PointerEventData&) override { Collect(); }

private:
    bool taken_ = false;
};
