// RaycastHit: what a physics raycast met, where, and how far along the ray.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
