// NavMeshObstacle: a box or capsule carved out of the navigation mesh while the component is
// enabled (doors switch theirs on and off). The carve is its footprint grown by the agent
// radius, the area an agent's centre must keep out of. Carving rebuilds only the mesh tiles it
// touches; a moved obstacle is carved anew once it has stood still for a moment.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T> class Fields;

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

class NavMeshObstacle : public Component {
public:
    static void Reflect(Fields<NavMeshObstacle>& f);

    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // capsule
    float height = 2.0f;    // capsule
    float carvingMoveThreshold = 0.1f;
    float carvingTimeToStationary = 0.5f;

    // World footprint at the current pose: a convex outline on the ground and a height range.
    void Footprint(std::vector<Vector3>& hull, float& ymin, float& ymax) const;
    bool isCarving() const { return carved_; }
    // The footprint the mesh is carved with now, before its growth by the agent radius (it lags
    // a moving obstacle).
    const std::vector<Vector3>& carvedHull() const { return carvedHull_; }
    float carvedMin() const { return carvedMin_; }
    float carvedMax() const { return carvedMax_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;
    void Carve();  // takes the current pose as the carved one

    bool carved_ = false;
    std::vector<Vector3> carvedHull_;
    float carvedMin_ = 0, carvedMax_ = 0;
    Vector3 carvedPos_;
    Quaternion carvedRot_;
    Vector3 carvedScale_;
    Vector3 seenPos_;
    Quaternion seenRot_;
    float stillTime_ = 0;
};

}  // namespace engine
