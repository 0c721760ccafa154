// CapsuleCollider: a capsule around a local `center` along the local axis `direction` (0 x, 1 y,
// 2 z). `height` is the full length including both caps; it never falls below the diameter.
#pragma once

#include <algorithm>
#include <iterator>

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    static void Reflect(Fields<CapsuleCollider>& f);

    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    WorldShape worldShape() const override;

protected:
    int ShapeInputs(float* out) const override {
        const float v[] = {center.x, center.y, center.z,
                           radius,   height,   static_cast<float>(direction)};
        std::copy(std::begin(v), std::end(v), out);
        return 6;
    }
};

}  // namespace engine
