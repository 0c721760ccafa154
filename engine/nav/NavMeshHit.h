// NavMeshHit: the result of a nearest-point search on the navigation mesh.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct NavMeshHit {
    Vector3 position;
    Vector3 normal{0, 1, 0};
    float distance = 0;
    int mask = 0;  // area bit of the polygon found
    bool hit = false;
};

}  // namespace engine
