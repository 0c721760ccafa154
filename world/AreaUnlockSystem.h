// AreaUnlockSystem: a marker component of the scene's area set-up; it holds nothing and does
// nothing.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class Fields;
}

class AreaUnlockSystem : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<AreaUnlockSystem>&) {}
};
