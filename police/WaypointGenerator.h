// WaypointGenerator: a design-time tool that scatters waypoints over the navigation mesh, as
// children of its own object; nothing in the game calls it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/common/SingletonMono.h"

namespace engine {
class NavMeshAgent;
class NavMeshSurface;
}  // namespace engine

class WaypointGenerator : public Kelvo::Common::SingletonMono<WaypointGenerator> {
public:
    static void Reflect(engine::Fields<WaypointGenerator>& f);

    float areaSizeX = 130;  // half-width of the scattering square along x
    float areaSizeY = 130;  // half-depth along z
    int wayPointCount = 1000;
    engine::Ref<engine::NavMeshSurface> surface;
    engine::Ref<engine::NavMeshAgent> agent;  // whose area mask the samples use
    std::string waypointPrefab = "waypoint";
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    float maxSampleDistance = 3;

    void GenerateWayPoints();
    void DestroyAllChilds();
};
