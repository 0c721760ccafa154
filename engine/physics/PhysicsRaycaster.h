// PhysicsRaycaster: put on the main camera, it lets pointer presses reach world colliders (the
// nearest one under the pointer on the layers of `eventMask` that the camera draws). Switching
// the component off stops all pointer events to world objects.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

template <class T>
class Fields;

class PhysicsRaycaster : public Behaviour {
public:
    static void Reflect(Fields<PhysicsRaycaster>& f);

    int eventMask = -1;

    // The nearest collider under a screen point through this object's camera; false without a
    // camera or a hit.
    bool Raycast(Vector2 screenPoint, RaycastHit& hit) const;
};

}  // namespace engine
