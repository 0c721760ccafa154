// moveObstacle: the turn, on game time.
#include "police/moveObstacle.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Turns the object by speed times the frame's duration, so the rate does not depend on the frame
// rate: at speed 5, a frame of 0.1 s turns it 0.5 degrees.
void moveObstacle::Reflect(engine::Fields<moveObstacle>& f) {
    f("speed", &moveObstacle::speed);
}

void moveObstacle::Update() {
    transform()->Rotate(engine::Vector3(0, speed * engine::Time::deltaTime(), 0));
}

ENGINE_REGISTER_COMPONENT(moveObstacle)
