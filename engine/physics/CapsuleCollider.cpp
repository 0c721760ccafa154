// CapsuleCollider: a capsule in world space; the radius scales with the larger of the two cross
// axes, the height with the axis it lies along.
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Reflect.h"

namespace engine {

void CapsuleCollider::Reflect(Fields<CapsuleCollider>& f) {
    ReflectBase<Collider>(f);
    f("center", &CapsuleCollider::center);
    f("radius", &CapsuleCollider::radius);
    f("height", &CapsuleCollider::height);
    f("direction", &CapsuleCollider::direction);
}

WorldShape CapsuleCollider::worldShape() const {
    Frame fr = WorldFrame(center);
    int a = direction >= 0 && direction <= 2 ? direction : 1;
    int b = (a + 1) % 3, c = (a + 2) % 3;
    float r = std::fabs(radius) * std::max(fr.scale[b], fr.scale[c]);
    float halfHeight = std::max(std::fabs(height) * fr.scale[a] * 0.5f, r);
    Vector3 offset = fr.axes[a] * (halfHeight - r);
    return WorldShape::Capsule(fr.origin - offset, fr.origin + offset, r);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::CapsuleCollider, CapsuleCollider)
