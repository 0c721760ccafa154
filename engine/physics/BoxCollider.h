// BoxCollider: a box of `size` around `center`, both in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void Reflect(Fields<BoxCollider>& f);

    Vector3 center;
    Vector3 size{1, 1, 1};

    WorldShape worldShape() const override;
};

}  // namespace engine
