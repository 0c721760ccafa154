// BoxCollider: an oriented box in world space from the local centre and size.
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflect.h"

namespace engine {

void BoxCollider::Reflect(Fields<BoxCollider>& f) {
    ReflectBase<Collider>(f);
    f("center", &BoxCollider::center);
    f("size", &BoxCollider::size);
}

WorldShape BoxCollider::worldShape() const {
    Frame fr = WorldFrame(center);
    Vector3 half;
    for (int i = 0; i < 3; ++i) half[i] = std::fabs(size[i] * fr.scale[i]) * 0.5f;
    return WorldShape::Box(fr.origin, fr.axes, half);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::BoxCollider, BoxCollider)
