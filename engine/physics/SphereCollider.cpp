// SphereCollider: a sphere in world space, scaled by the largest axis of the object's scale.
#include "engine/physics/SphereCollider.h"

#include "engine/core/Reflect.h"

namespace engine {

void SphereCollider::Reflect(Fields<SphereCollider>& f) {
    ReflectBase<Collider>(f);
    f("center", &SphereCollider::center);
    f("radius", &SphereCollider::radius);
}

WorldShape SphereCollider::worldShape() const {
    Frame fr = WorldFrame(center);
    float s = std::max({fr.scale.x, fr.scale.y, fr.scale.z});
    return WorldShape::Capsule(fr.origin, fr.origin, std::fabs(radius) * s);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::SphereCollider, SphereCollider)
