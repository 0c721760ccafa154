// MeshCollider: a collider made of a mesh's triangles, placed by its object's world transform.
// Raycasts hit the triangles exactly, from either side (a flat mesh such as a floor plane is hit
// from above and below, and a ray from inside a closed mesh hits its inner surface). Trigger
// and sphere overlaps use the world bounds box instead of the triangles.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    static void Reflect(Fields<MeshCollider>& f);

    // Taken from the object's MeshFilter when the collider wakes with none set; while it is
    // still empty the filter's current mesh is used. Not a scene field: scene files and copies
    // get the mesh through the MeshFilter.
    std::shared_ptr<Mesh> sharedMesh;

    // The mesh the collider tests: sharedMesh, else the MeshFilter's; null when neither.
    const Mesh* mesh() const;

    // The box of the mesh's local bounds carried into the world (an empty box at the object's
    // position when there is no mesh).
    Bounds bounds() const override;
    // The world bounds as an axis-aligned box.
    WorldShape worldShape() const override;
    // The nearest triangle hit within maxDistance.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

protected:
    // The mesh can change under it: its shape is made every time.
    int ShapeInputs(float*) const override { return -1; }
    void Awake() override;
};

}  // namespace engine
