// Navigation benchmarks: bake of an office floor, a crowd step of 100 agents, a path query.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace {

using engine::NavMesh;
using engine::NavMeshBuildSource;
using engine::Vector3;

NavMeshBuildSource Box(NavMeshBuildSource::Kind kind, Vector3 center, Vector3 size, int area) {
    NavMeshBuildSource s;
    s.kind = kind;
    s.center = center;
    s.size = size;
    s.area = area;
    return s;
}

// A 100 x 60 m floor split into 5 x 5 rooms of 20 x 12 m; every wall has a 2 m doorway.
std::vector<NavMeshBuildSource> Building() {
    std::vector<NavMeshBuildSource> out;
    // Centred at -0.1 with a height of 0.2, the slab has its top at y = 0, the height RoomPoint
    // uses.
    out.push_back(Box(NavMeshBuildSource::Kind::Geometry, {0, -0.1f, 0}, {100, 0.2f, 60}, 0));
    // Walls and desks are not-walkable modifier boxes, so they mark areas of the floor rather than
    // add surfaces to it.
    auto wall = [&](Vector3 c, Vector3 s) {
        out.push_back(Box(NavMeshBuildSource::Kind::Modifier, c, s, NavMesh::NotWalkableArea));
    };
    for (int i = 1; i < 5; ++i) {
        float x = -50.0f + 20.0f * static_cast<float>(i);
        for (int j = 0; j < 5; ++j) {  // walls along z, doorway in each room's middle
            float z0 = -30.0f + 12.0f * static_cast<float>(j);
            // The two pieces cover z0 to z0 + 5 and z0 + 7 to z0 + 12, which leaves the 2 m
            // doorway between them.
            wall({x, 1, z0 + 2.5f}, {0.3f, 2, 5});
            wall({x, 1, z0 + 9.5f}, {0.3f, 2, 5});
        }
    }
    // The walls along x work the same way: 9 m on each side of a gap from x0 + 9 to x0 + 11.
    for (int j = 1; j < 5; ++j) {
        float z = -30.0f + 12.0f * static_cast<float>(j);
        for (int i = 0; i < 5; ++i) {
            float x0 = -50.0f + 20.0f * static_cast<float>(i);
            wall({x0 + 4.5f, 1, z}, {9, 2, 0.3f});
            wall({x0 + 15.5f, 1, z}, {9, 2, 0.3f});
        }
    }
    for (int i = 0; i < 25; ++i) {  // a desk in each room
        float x = -40.0f + 20.0f * static_cast<float>(i % 5), z = -24.0f + 12.0f * static_cast<float>(i / 5);
        // The offset from the room's centre keeps the desk out of the straight lines between
        // doorways. In room 0, centred at (-40, -24), it covers x -37 to -35 and z -22.5 to -21.5.
        wall({x + 4, 0.4f, z + 2}, {2, 0.8f, 1});
    }
    return out;
}

// A repeatable point in room k % 25, for k of zero or more. It lies 5 to 13 m along x and 3 to 7 m
// along z from the room's corner, clear of walls and desk. For k = 26: room 1, offsets 2 and 3, so
// (-23, 0, -24).
Vector3 RoomPoint(int k) {
    int room = k % 25;
    return {-45.0f + 20.0f * static_cast<float>(room % 5) + static_cast<float>((k * 7) % 9),
            0, -27.0f + 12.0f * static_cast<float>(room / 5) + static_cast<float>((k * 3) % 5)};
}

void BM_BakeOfficeFloor(benchmark::State& state) {
    engine::LogCapture quiet;
    auto sources = Building();
    for (auto _ : state) {
        NavMesh::Build(sources);
        benchmark::DoNotOptimize(NavMesh::HasMesh());
    }
    // This is the last bake alone, while the reported time is the mean of the five.
    state.counters["bake_ms"] = NavMesh::lastBuildMilliseconds();
    state.counters["tiles"] = NavMesh::tileCount();
    NavMesh::Clear();
}
BENCHMARK(BM_BakeOfficeFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PathQueryAcrossTheFloor(benchmark::State& state) {
    engine::LogCapture quiet;
    NavMesh::Build(Building());
    engine::NavMeshPath path;
    int k = 0;
    for (auto _ : state) {
        // Twelve rooms on, wrapping after 25, so the ends are never in the same room: 0 goes to
        // 12, 20 goes to 7.
        NavMesh::CalculatePath(RoomPoint(k), RoomPoint(k + 12), NavMesh::AllAreas, path);
        benchmark::DoNotOptimize(path.corners.data());
        ++k;
    }
    NavMesh::Clear();
}
BENCHMARK(BM_PathQueryAcrossTheFloor)->Unit(benchmark::kMicrosecond);

void BM_CrowdStep100Agents(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine::ResetWorld();
    // The mesh must exist before the agents are added and given destinations.
    NavMesh::Build(Building());
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        auto* go = engine::GameObject::Create("Walker");
        go->transform()->SetPosition(RoomPoint(i));
        agents.push_back(go->AddComponent<engine::NavMeshAgent>());
        agents.back()->SetDestination(RoomPoint(i + 13));
    }
    // The first step after a hundred new destinations stays out of the timing.
    engine::NavCrowd::Step(1.0f / 60.0f);
    int k = 0;
    for (auto _ : state) {
        engine::NavCrowd::Step(1.0f / 60.0f);
        // Gives an agent a new target once it has no path. One whose path is still pending is left
        // alone, or its request would be replaced at every step. This is part of the timed work.
        for (auto* a : agents)
            if (!a->hasPath() && !a->pathPending()) a->SetDestination(RoomPoint(++k));
    }
    state.counters["retargets"] = k;
    engine::Engine::ResetWorld();
    NavMesh::Clear();
}
BENCHMARK(BM_CrowdStep100Agents)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
