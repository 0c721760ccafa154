// WaypointGenerator: tries random points of the square and keeps those near the mesh.
#include "police/WaypointGenerator.h"

#include <fmt/format.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/SceneLoader.h"
#include "framework/common/Tools.h"

// Makes up to wayPointCount copies of a prefab under this object: each try draws a random point,
// snaps it to the navigation mesh and keeps it only if the mesh is near enough. A separate call
// removes all the children again, and neither step touches the waypoints list.
void WaypointGenerator::Reflect(engine::Fields<WaypointGenerator>& f) {
    f("areaSizeX", &WaypointGenerator::areaSizeX);
    f("areaSizeY", &WaypointGenerator::areaSizeY);
    f("wayPointCount", &WaypointGenerator::wayPointCount);
    f("surface", &WaypointGenerator::surface);
    f("agent", &WaypointGenerator::agent);
    f("waypointPrefab", &WaypointGenerator::waypointPrefab);
    f("waypoints", &WaypointGenerator::waypoints);
    f("maxSampleDistance", &WaypointGenerator::maxSampleDistance);
}

void WaypointGenerator::GenerateWayPoints() {
    const engine::GameObject* tmpl = engine::Templates::Get(waypointPrefab);
    int mask = agent ? agent->areaMask : engine::NavMesh::AllAreas;
    // A miss is skipped and not tried again, so fewer than wayPointCount may appear. Names keep
    // the number of the try: if try 1 misses, waypoint_0 is followed by waypoint_2.
    for (int i = 0; i < wayPointCount; ++i) {
        float x = engine::Random::Range(-areaSizeX, areaSizeX);
        float z = engine::Random::Range(-areaSizeY, areaSizeY);
        engine::NavMeshHit hit;
        if (!tmpl || !engine::NavMesh::SamplePosition({x, 0, z}, hit, maxSampleDistance, mask))
            continue;
        engine::GameObject* wp = engine::Instantiate(tmpl, transform());
        wp->transform()->SetPosition(hit.position);
        wp->name = fmt::format("waypoint_{0}", i);
    }
    // Counts all children of this object, so waypoints left from an earlier run are included
    // unless DestroyAllChilds came first.
    engine::Log::Info(
        fmt::format("<color=#00ffff>共生成 {0}个 waypoint </color>", transform()->childCount()));
}

void WaypointGenerator::DestroyAllChilds() {
    Kelvo::Common::Tools::ClearChildrenImmediate(transform());
}

ENGINE_REGISTER_COMPONENT(WaypointGenerator)
