// SphereCollider: a sphere around a local `center`; the radius grows with the largest axis of
// the object's scale.
#pragma once

#include <algorithm>
#include <iterator>

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static void Reflect(Fields<SphereCollider>& f);

    Vector3 center;
    float radius = 0.5f;

    WorldShape worldShape() const override;

protected:
    int ShapeInputs(float* out) const override {
        const float v[] = {center.x, center.y, center.z, radius};
        std::copy(std::begin(v), std::end(v), out);
        return 4;
    }
};

}  // namespace engine
