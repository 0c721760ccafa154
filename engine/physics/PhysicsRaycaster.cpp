// PhysicsRaycaster: a ray from its camera through the screen point, masked by what the camera
// draws and by the event mask.
#include "engine/physics/PhysicsRaycaster.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

void PhysicsRaycaster::Reflect(Fields<PhysicsRaycaster>& f) {
    f("eventMask", &PhysicsRaycaster::eventMask);
}

bool PhysicsRaycaster::Raycast(Vector2 screenPoint, RaycastHit& hit) const {
    const Camera* cam = GetComponent<Camera>();
    if (!cam) return false;
    Ray ray = cam->ScreenPointToRay(Vector3(screenPoint));
    float range = cam->farClipPlane - cam->nearClipPlane;
    return Physics::Raycast(ray, hit, range > 0 ? range : Physics::Infinity,
                            cam->cullingMask & eventMask);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::PhysicsRaycaster, PhysicsRaycaster)
