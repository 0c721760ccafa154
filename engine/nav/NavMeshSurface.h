// NavMeshSurface: marks an object's box as walkable geometry for the navigation bake. The box is
// in the object's local space (a unit box by default, so a scaled cube primitive needs no edit).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T> class Fields;

class NavMeshSurface : public Component {
public:
    static void Reflect(Fields<NavMeshSurface>& f);

    Vector3 center;
    Vector3 size{1, 1, 1};
    int area = 0;  // area of its walkable faces (NavMesh::WalkableArea by default)
};

}  // namespace engine
