// NavPathFollower: the planned path of an agent that avoids no one, walked without the crowd's
// steering. NavCrowd hands it a polygon route once per plan; it keeps the string-pulled path
// through those polygons (with a point at every polygon edge crossed, so each stretch lies on one
// polygon) and moves a point along it, kept on the mesh's surface. Speeding up and braking are
// NavCrowd's; the follower only walks distances.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct NavPolyPath;

class NavPathFollower {
public:
    // Takes the path from `from` (on the route's first polygon) to the route's end. False, and
    // an empty follower, when Detour finds no path through the polygons.
    bool Follow(const float* from, const NavPolyPath& route, const dtNavMeshQuery& query);
    void Clear();

    // Moves `distance` on along the path (no further than its end); the height is the mesh's
    // under the new point.
    void Advance(float distance, const dtNavMeshQuery& query);

    Vector3 position() const { return position_; }
    unsigned int polygon() const;  // the polygon of the stretch walked now
    // Direction of the stretch walked now (horizontal, unit); zero at the end.
    Vector3 heading() const;
    // Length of the path left, from the position to the end.
    float remaining() const;
    // False when a polygon still ahead is gone from the mesh (its tile was rebuilt).
    bool Intact(const dtNavMesh& mesh) const;

    float speed = 0;  // metres per second along the path, set by the crowd

private:
    size_t Stretch() const;  // index of the point the stretch walked now starts at

    std::vector<Vector3> points_;
    std::vector<unsigned int> polygons_;  // polygons_[i]: the polygon from points_[i] to the next
    std::vector<float> lengthAfter_;      // path length from points_[i] to the end
    // The height of a level polygon (every one of its surface points at one height); NaN for a
    // sloped one, whose height is looked up at each step.
    std::vector<float> levels_;
    size_t next_ = 0;                     // the point walked towards
    Vector3 position_;
};

}  // namespace engine
