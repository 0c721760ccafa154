// WaypointsPath: a pedestrian's path, waypoints written as offsets from the path object's
// position.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
template <class T>
class Fields;
}

class WaypointsPath : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<WaypointsPath>& f);

    std::vector<engine::Vector3> waypoints;

    // The world position of waypoint `index`: the path's position plus its offset.
    engine::Vector3 WorldPoint(int index) const;
    // A red debug sphere of radius 2 at every waypoint, for an editor's selection view.
    void OnGizmosDrawSelected() const;
};
