// Fitting a box collider around an object and its children, and scattering random points over a
// flat mesh through its mesh collider.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Kelvo::Common {

class MeshTool {
public:
    MeshTool() = delete;

    // How many rays GetRandomPointsInMesh may cast per requested point before it gives up.
    static constexpr int maxDrawsPerPoint = 100;

    // Sets the target's box collider (added when missing) to the bounds of its renderers, measured
    // with the target at the origin unrotated; the target is put back afterwards.
    static engine::Bounds SpownCollider(engine::Transform* target, bool isActive);
    // The bounds of the object's renderer and its descendants' mesh renderers; pMax, pMin and
    // center are left holding the corners and the middle.
    static engine::Bounds ClacBounds(engine::Transform* obj, engine::Vector3& pMax,
                                     engine::Vector3& pMin, engine::Vector3& center, bool isActive);
    // Widens pMax / pMin by the mesh renderers below obj; with isActive, switched-off children
    // and their subtrees are skipped.
    static void RecursionClacBounds(engine::Transform* obj, engine::Vector3& pMax,
                                    engine::Vector3& pMin, bool isActive);
    // center = midpoint of pMax and pMin; max and min are not read.
    static void ClacCenter(engine::Vector3 max, engine::Vector3 min, engine::Vector3& center,
                           engine::Vector3 pMax, engine::Vector3 pMin);

    // pointCounts points (x, height, z) whose downward ray first hits the plane's mesh collider
    // (added, from its MeshFilter, when it has none), drawn over the collider's world bounds.
    // Gives up with a warning, returning the points found, after maxDrawsPerPoint x pointCounts
    // rays.
    static std::vector<engine::Vector3> GetRandomPointsInMesh(engine::GameObject* plane,
                                                              int32_t pointCounts, float height);
};

}  // namespace Kelvo::Common
