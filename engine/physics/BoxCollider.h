// BoxCollider: a box of `size` around `center`, both in the object's local space.
#pragma once

#include <algorithm>
#include <iterator>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void Reflect(Fields<BoxCollider>& f);

    Vector3 center;
    Vector3 size{1, 1, 1};

    WorldShape worldShape() const override;

protected:
    int ShapeInputs(float* out) const override {
        const float v[] = {center.x, center.y, center.z, size.x, size.y, size.z};
        std::copy(std::begin(v), std::end(v), out);
        return 6;
    }
};

}  // namespace engine
