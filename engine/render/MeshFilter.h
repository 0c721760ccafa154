// MeshFilter: which mesh an object shows; scene files name a primitive ("mesh": "Box").
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

template <class T>
class Fields;

class MeshFilter : public Component {
public:
    static void Reflect(Fields<MeshFilter>& f);

    std::shared_ptr<Mesh> sharedMesh;

    // The primitive's name, or the mesh's own name for a mesh made in code.
    std::string meshName() const { return sharedMesh ? sharedMesh->name : std::string(); }
    // Sets a primitive by name ("Box", "Plane", "Cylinder", "Capsule", "Sphere"); an empty name
    // clears the mesh. An unknown name is an error in the log and leaves the mesh as it was.
    void SetMeshName(std::string name);

private:
    // Scene files: an unknown name fails the load with the file, object and field.
    void ReadMeshName(std::string name);
};

}  // namespace engine
