// SphereCollider: a sphere around a local `center`; the radius grows with the largest axis of
// the object's scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static void Reflect(Fields<SphereCollider>& f);

    Vector3 center;
    float radius = 0.5f;

    WorldShape worldShape() const override;
};

}  // namespace engine
