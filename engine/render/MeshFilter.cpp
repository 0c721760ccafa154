// MeshFilter: primitive meshes by name for scene files.
#include "engine/render/MeshFilter.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

// Turns mesh names in scene files into the shared primitives. Reading goes through ReadMeshName,
// which throws on an unknown name, while SetMeshName logs it and carries on.
void MeshFilter::Reflect(Fields<MeshFilter>& f) {
    f.Property("mesh", &MeshFilter::meshName, &MeshFilter::ReadMeshName);
}

void MeshFilter::SetMeshName(std::string name) {
    if (name.empty()) {
        sharedMesh.reset();
        return;
    }
    auto type = Mesh::PrimitiveFromName(name);
    if (!type) {
        Log::Error(fmt::format("MeshFilter on '{}': unknown mesh '{}'", gameObject()->name, name));
        return;
    }
    sharedMesh = Mesh::CreatePrimitive(*type);
}

// Checks before setting, so a bad name throws with the old mesh still in place. An empty name
// passes and clears the mesh.
void MeshFilter::ReadMeshName(std::string name) {
    if (!name.empty() && !Mesh::PrimitiveFromName(name))
        throw FieldError("unknown mesh '" + Excerpt(name) +
                         "' (Box, Plane, Cylinder, Capsule or Sphere)");
    SetMeshName(std::move(name));
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::MeshFilter, MeshFilter)
