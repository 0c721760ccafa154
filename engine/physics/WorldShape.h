// A collider's shape placed in the world (oriented box, or capsule; a sphere is a capsule whose
// segment is a point) and the exact queries the physics layer runs on it: ray hits, overlaps and
// world bounds.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct WorldShape {
    enum class Kind { Box, Capsule };
    Kind kind = Kind::Box;
    // Box: centre, unit axes and half sizes along them.
    Vector3 center;
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 halfExtents;
    // Capsule: the segment between the centres of its end spheres, and the radius.
    Vector3 p0, p1;
    float radius = 0;

    static WorldShape Box(Vector3 center, const Vector3 (&axes)[3], Vector3 halfExtents);
    static WorldShape Capsule(Vector3 p0, Vector3 p1, float radius);

    Bounds WorldBounds() const;
    // Nearest entry point along the ray within maxDistance. A ray that starts inside the shape
    // does not hit it.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
    // Touching counts as overlapping.
    static bool Overlap(const WorldShape& a, const WorldShape& b);
};

}  // namespace engine
