// NavMeshSurface: field registration.
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Reflect.h"

namespace engine {

// Exposes the walkable box and its area number as named fields, and registers the component under
// its unqualified name.
void NavMeshSurface::Reflect(Fields<NavMeshSurface>& f) {
    f("center", &NavMeshSurface::center);
    f("size", &NavMeshSurface::size);
    f("area", &NavMeshSurface::area);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::NavMeshSurface, NavMeshSurface)
