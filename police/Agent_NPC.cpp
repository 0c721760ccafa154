// Agent_NPC: the choice of area, path and first waypoint, and the walk along the path.
#include "police/Agent_NPC.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "police/WaypointsArea.h"
#include "police/WaypointsManager.h"
#include "police/WaypointsPath.h"

// Walks a pedestrian round a list of waypoints. Start sets walking_ only once it has a path with
// waypoints and an agent on the mesh; without that Update does nothing. Update then goes on
// whenever the current waypoint is reached or proves unreachable, and Aim turns the index into a
// world position.
void Agent_NPC::Reflect(engine::Fields<Agent_NPC>& f) {
    engine::ReflectBase<Agent_Base>(f);
    f("currentDestination", &Agent_NPC::currentDestination);
}

void Agent_NPC::Start() {
    const auto& areas = WaypointsManager::Instance()->areas;
    if (areas.empty()) {
        engine::Log::Warning(
            fmt::format("Pedestrian '{}': the waypoints manager lists no waypoint "
                        "areas; it does not walk",
                        name()));
        return;
    }
    // This counts on Range leaving out its upper bound: 3 areas must give 0, 1 or 2.
    WaypointsArea* area =
        areas[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(areas.size())))].get();
    // A path that is already set is kept; the drawn area serves only when there is none.
    if (!path && area && !area->paths.empty())
        path = area->paths[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(area->paths.size())))];
    if (!path || path->waypoints.empty()) {
        engine::Log::Warning(fmt::format(
            "Pedestrian '{}': no waypoint path with waypoints; it does not walk", name()));
        return;
    }
    destinations = path->waypoints;
    currentDestination = engine::Random::Range(0, static_cast<int>(destinations.size()));
    if (!agent || !agent->isOnNavMesh()) {
        engine::Log::Warning(
            fmt::format("Pedestrian '{}': not on the navigation mesh; it does not walk", name()));
        return;
    }
    Aim();
    agent->speed = speed;
    state = VehicleState::Escaping;
    walking_ = true;
}

void Agent_NPC::Update() {
    // While a path is pending, its status and distance do not yet describe the new waypoint.
    if (!walking_ || !agent || !agent->isOnNavMesh() || agent->pathPending()) return;
    if (agent->pathStatus() != engine::NavMeshPathStatus::PathComplete) {
        if (!unreachableWarned_)
            engine::Log::Warning(fmt::format(
                "Pedestrian '{}': waypoint {} of its path cannot be reached; going on to the next",
                name(), currentDestination));
        unreachableWarned_ = true;
        SetDestination();
        return;
    }
    if (agent->remainingDistance() <= kArrival) SetDestination();
}

void Agent_NPC::SetDestination() {
    if (destinations.empty()) return;
    // With 4 waypoints, index 3 is followed by (3 + 1) % 4 = 0.
    currentDestination = (currentDestination + 1) % static_cast<int>(destinations.size());
    Aim();
}

void Agent_NPC::Aim() {
    if (!path || !agent || destinations.empty()) return;
    // Waypoints are offsets from the path object's position, which is read afresh at each aim.
    agent->SetDestination(path->transform()->position() +
                          destinations[static_cast<size_t>(currentDestination)]);
}

ENGINE_REGISTER_COMPONENT(Agent_NPC)
