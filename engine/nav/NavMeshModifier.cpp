// NavMeshModifier: field registration.
#include "engine/nav/NavMeshModifier.h"

#include "engine/core/Reflect.h"

namespace engine {

// Exposes the box volume and its area number to reflection under the names of the fields.
void NavMeshModifier::Reflect(Fields<NavMeshModifier>& f) {
    f("center", &NavMeshModifier::center);
    f("size", &NavMeshModifier::size);
    f("area", &NavMeshModifier::area);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::NavMeshModifier, NavMeshModifier)
