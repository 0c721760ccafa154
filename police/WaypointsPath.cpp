// WaypointsPath: waypoint offsets turned into world points.
#include "police/WaypointsPath.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

void WaypointsPath::Reflect(engine::Fields<WaypointsPath>& f) {
    f("waypoints", &WaypointsPath::waypoints);
}

engine::Vector3 WaypointsPath::WorldPoint(int index) const {
    return transform()->position() + waypoints.at(static_cast<size_t>(index));
}

// The engine has no editor view to draw into.
void WaypointsPath::OnGizmosDrawSelected() const {}

ENGINE_REGISTER_COMPONENT(WaypointsPath)
