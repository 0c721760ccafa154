// moveObstacle: turns its object about its own vertical axis.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class Fields;
}

class moveObstacle : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<moveObstacle>& f);

    float speed = 5;  // degrees per second

protected:
    void Update() override;
};
