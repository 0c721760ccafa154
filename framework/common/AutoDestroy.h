// Destroys its object `time` seconds of game time after it starts.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace Kelvo::Common {

class AutoDestroy : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<AutoDestroy>& f) { f("time", &AutoDestroy::time); }

    float time = 1;

protected:
    void Start() override;
};

}  // namespace Kelvo::Common
