// NavMeshPath: the corners of a computed route over the navigation mesh and whether it reaches
// its target.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete = 0,  // ends on the target point
    PathPartial = 1,   // ends at the reachable point nearest to the target
    PathInvalid = 2,   // no route at all
};

struct NavMeshPath {
    std::vector<Vector3> corners;  // start point first, end point last
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace engine
