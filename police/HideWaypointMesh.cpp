// HideWaypointMesh: switches off the mesh renderers of the active objects below it.
#include "police/HideWaypointMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/MeshRenderer.h"

void HideWaypointMesh::Awake() {
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
        r->SetEnabled(false);
}

ENGINE_REGISTER_COMPONENT(HideWaypointMesh)
