// NavMeshModifier: a static box volume that sets the area of the navigation mesh inside it at
// bake time. The default area, not walkable, carves the volume out (walls, furniture) with an
// agent radius of clearance; other areas keep it walkable with that area's cost and mask bit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T> class Fields;

class NavMeshModifier : public Component {
public:
    static void Reflect(Fields<NavMeshModifier>& f);

    Vector3 center;
    Vector3 size{1, 1, 1};
    int area = 1;  // NavMesh::NotWalkableArea
};

}  // namespace engine
