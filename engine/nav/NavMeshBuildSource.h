// NavMeshBuildSource: one box that a navigation mesh bake takes in: walkable geometry, or a
// volume that marks an area (the not-walkable area carves it out).
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct NavMeshBuildSource {
    enum class Kind {
        Geometry,  // rasterised as solid; its up-facing faces become walkable
        Modifier,  // marks the mesh inside the volume with `area`
    };
    Kind kind = Kind::Geometry;
    Matrix4x4 transform = Matrix4x4::identity();  // local to world
    Vector3 center;                               // box centre, local
    Vector3 size{1, 1, 1};                        // box size, local
    int area = 0;
};

}  // namespace engine
