// NavMesh: bakes, nearest-point sampling, area masks and obstacles switched on and off.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/engine/nav/NavTestScene.h"

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;
using navtest::Floor;
using navtest::Wall;

namespace {

float Length(const NavMeshPath& p) {
    float d = 0;
    for (size_t i = 1; i < p.corners.size(); ++i) d += Vector3::Distance(p.corners[i - 1], p.corners[i]);
    return d;
}

using NavMeshQueries = navtest::NavTest;

// Every tile of the mesh by its place: its vertices, polygons (corners, neighbours, flags and
// area) and detail meshes, all the tile's own data but the links Detour makes.
std::map<std::pair<int, int>, std::vector<float>> TileShapes() {
    std::map<std::pair<int, int>, std::vector<float>> out;
    const dtNavMesh* mesh = NavMesh::Detour();
    for (int i = 0; mesh && i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        const dtMeshHeader& h = *tile->header;
        std::vector<float>& shape = out[{h.x, h.y}];
        shape.assign(tile->verts, tile->verts + h.vertCount * 3);
        for (int p = 0; p < h.polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            shape.insert(shape.end(), {static_cast<float>(poly.vertCount),
                                       static_cast<float>(poly.flags),
                                       static_cast<float>(poly.areaAndtype)});
            for (int v = 0; v < poly.vertCount; ++v)
                shape.insert(shape.end(), {static_cast<float>(poly.verts[v]),
                                           static_cast<float>(poly.neis[v])});
            const dtPolyDetail& d = tile->detailMeshes[p];
            shape.insert(shape.end(), {static_cast<float>(d.vertBase), static_cast<float>(d.vertCount),
                                       static_cast<float>(d.triBase), static_cast<float>(d.triCount)});
        }
        shape.insert(shape.end(), tile->detailVerts, tile->detailVerts + h.detailVertCount * 3);
        shape.insert(shape.end(), tile->detailTris, tile->detailTris + h.detailTriCount * 4);
    }
    return out;
}

void ExpectSameTiles(const std::map<std::pair<int, int>, std::vector<float>>& got,
                     const std::map<std::pair<int, int>, std::vector<float>>& want,
                     const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (const auto& [at, shape] : want) {
        auto it = got.find(at);
        ASSERT_NE(it, got.end()) << what << ": no tile " << at.first << "," << at.second;
        EXPECT_TRUE(it->second == shape) << what << ": tile " << at.first << "," << at.second;
    }
}

// A wall across the floor with a doorway at x = 0 and a far gap at the right end (8 to 10); the
// doorway's door leaf, its obstacle switched off. Null when the bake fails.
engine::NavMeshObstacle* WallWithADoor() {
    if (!NavMesh::Build({Floor(), Wall({-5.5f, 1, 0}, {9, 2, 0.4f}), Wall({4.5f, 1, 0}, {7, 2, 0.4f})}))
        return nullptr;
    engine::GameObject* door = engine::GameObject::Create("DoorLeaf");
    door->transform()->SetPosition({0, 1, 0});
    auto* obstacle = door->AddComponent<engine::NavMeshObstacle>();
    obstacle->size = {2, 2, 0.4f};
    obstacle->SetEnabled(false);
    return obstacle;
}

TEST_F(NavMeshQueries, SamplePositionFindsTheNearestPointWithinTheRadiusAndMask) {
    ASSERT_TRUE(NavMesh::Build({Floor(), Wall({0, 1, 0}, {2, 2, 2}), Wall({6, 0.5f, 6}, {2, 1, 2}, 3)}));
    struct Case {
        Vector3 source;
        float radius;
        int mask;
        bool found;
        Vector3 expect;
        float tolerance;
    };
    const Case cases[] = {
        {{3, 1.5f, 3}, 2.0f, NavMesh::AllAreas, true, {3, 0, 3}, 0.05f},     // straight below
        {{3, 1.5f, 3}, 1.0f, NavMesh::AllAreas, false, {}, 0},               // too far above
        {{0, 0, 0}, 3.0f, NavMesh::AllAreas, true, {0, 0, 0}, 1.6f},         // carved: next to the wall
        {{3, 0, 3}, 1.0f, 1 << 3, false, {}, 0},                             // walkable masked out
        {{6, 0, 6}, 1.0f, 1 << 3, true, {6, 0, 6}, 0.05f},                   // inside the area-3 box
        {{40, 0, 40}, 5.0f, NavMesh::AllAreas, false, {}, 0},                // nowhere near
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        bool found = NavMesh::SamplePosition(c.source, hit, c.radius, c.mask);
        EXPECT_EQ(found, c.found) << c.source.x << "," << c.source.y << "," << c.source.z;
        EXPECT_EQ(hit.hit, c.found);
        if (!found || !c.found) continue;
        EXPECT_LE(Vector3::Distance(hit.position, c.expect), c.tolerance);
        EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.source), 1e-4f);
        EXPECT_LE(hit.distance, c.radius);
    }
    // The carved point lands outside the wall and its clearance.
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 3.0f, NavMesh::AllAreas));
    EXPECT_GE(std::max(std::fabs(hit.position.x), std::fabs(hit.position.z)), 1.4f);
}

TEST_F(NavMeshQueries, AreaMasksAndCostsSteerRoutes) {
    // A strip of area 3 across the middle, with a gap at the far end in walkable area.
    ASSERT_TRUE(NavMesh::Build({Floor(), Wall({-1, 0.5f, 0}, {18, 1, 2}, 3)}));
    NavMeshPath all, avoid;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, NavMesh::AllAreas, all));
    EXPECT_EQ(all.status, NavMeshPathStatus::PathComplete);
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, 1 << NavMesh::WalkableArea, avoid));
    EXPECT_EQ(avoid.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(Length(avoid), Length(all) + 10.0f);  // round the end of the strip
    for (Vector3 c : avoid.corners) EXPECT_FALSE(c.x < 7.5f && std::fabs(c.z) < 0.9f);
}

TEST_F(NavMeshQueries, ObstaclesSwitchedOnAndOffChangeTheRoute) {
    engine::NavMeshObstacle* obstacle = WallWithADoor();
    ASSERT_TRUE(obstacle);
    engine::GameObject* door = obstacle->gameObject();

    NavMeshPath open, blocked, reopened;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, open));
    EXPECT_EQ(open.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(Length(open), 10.0f, 0.3f);

    obstacle->SetEnabled(true);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, blocked));
    EXPECT_EQ(blocked.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(Length(blocked), 20.0f);  // round the right end of the wall

    obstacle->SetEnabled(false);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, reopened));
    EXPECT_NEAR(Length(reopened), Length(open), 0.05f);

    // A state seen before gives the same tiles again; a new one is built anew: the door moved
    // into the far gap leaves the doorway open and closes the detour.
    NavMeshPath again, moved, farSide;
    obstacle->SetEnabled(true);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, again));
    EXPECT_EQ(again.corners, blocked.corners);
    obstacle->SetEnabled(false);
    door->transform()->SetPosition({9, 1, 0});
    obstacle->SetEnabled(true);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, moved));
    EXPECT_NEAR(Length(moved), Length(open), 0.05f);
    ASSERT_TRUE(NavMesh::CalculatePath({9, 0, -5}, {9, 0, 5}, NavMesh::AllAreas, farSide));
    EXPECT_GT(Length(farSide), 15.0f);  // by the doorway: the far gap is closed
}

// An obstacle switched on where nothing is walkable (inside the wall) rebuilds its tiles as they
// were: the mesh is left as it is, and a walker's route across them stands.
TEST_F(NavMeshQueries, AnObstacleThatCarvesNothingWalkableLeavesTheMeshAsItIs) {
    engine::NavMeshObstacle* obstacle = WallWithADoor();
    ASSERT_TRUE(obstacle);
    auto* a = MakeAgent({0, 0, -5});
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    Step(5);
    ASSERT_TRUE(a->hasPath());
    const unsigned long long before = NavMesh::version();
    obstacle->transform()->SetPosition({-5.5f, 1, 0});
    obstacle->SetEnabled(true);
    Step();
    EXPECT_EQ(NavMesh::version(), before);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    // The same obstacle in the doorway does change the mesh.
    obstacle->SetEnabled(false);
    obstacle->transform()->SetPosition({0, 1, 0});
    obstacle->SetEnabled(true);
    Step();
    EXPECT_NE(NavMesh::version(), before);
}

// Tiles an obstacle rebuilds (from the kept first stage of their build, or taken as built for
// the same cuts before) are the very tiles a bake from scratch makes with the obstacle as it is;
// a new bake of changed sources starts again from them.
TEST_F(NavMeshQueries, RebuiltTilesAreTheTilesABakeFromScratchMakes) {
    engine::NavMeshObstacle* obstacle = WallWithADoor();
    ASSERT_TRUE(obstacle);
    const std::vector<engine::NavMeshBuildSource> sources = {
        Floor(), Wall({-5.5f, 1, 0}, {9, 2, 0.4f}), Wall({4.5f, 1, 0}, {7, 2, 0.4f})};
    // The walls moved: the doorway and the far gap are elsewhere.
    const std::vector<engine::NavMeshBuildSource> moved = {
        Floor(), Wall({-4.5f, 1, 1}, {9, 2, 0.4f}), Wall({5.5f, 1, 1}, {7, 2, 0.4f})};
    enum State { Off, InDoorway, InFarGap, Turned };
    auto put = [obstacle](State state) {
        obstacle->SetEnabled(false);
        obstacle->transform()->SetPosition(state == InFarGap ? Vector3{9, 1, 0} : Vector3{0, 1, 0});
        obstacle->transform()->SetRotation(state == Turned ? engine::Quaternion::Euler(0, 90, 0)
                                                           : engine::Quaternion::identity());
        obstacle->SetEnabled(state != Off);
    };
    std::map<State, std::map<std::pair<int, int>, std::vector<float>>> fresh, freshMoved;
    for (State state : {Off, InDoorway, InFarGap, Turned}) {
        put(state);
        ASSERT_TRUE(NavMesh::Build(sources));
        fresh[state] = TileShapes();
        ASSERT_TRUE(NavMesh::Build(moved));
        freshMoved[state] = TileShapes();
    }
    ASSERT_FALSE(fresh[Off] == fresh[InDoorway]);
    ASSERT_FALSE(fresh[InDoorway] == fresh[Turned]);
    ASSERT_FALSE(fresh[InDoorway] == freshMoved[InDoorway]);

    // Bakes with the obstacle in the first state, then takes it through the others, each
    // rebuild checked against the bake from scratch.
    using Shapes = std::map<State, std::map<std::pair<int, int>, std::vector<float>>>;
    auto walkThrough = [&](const std::vector<engine::NavMeshBuildSource>& bake, Shapes& want,
                           const std::vector<State>& states, const std::string& what) {
        put(states[0]);
        ASSERT_TRUE(NavMesh::Build(bake));
        for (size_t i = 1; i < states.size(); ++i) {
            put(states[i]);
            NavMesh::FlushDirtyTiles();
            ExpectSameTiles(TileShapes(), want[states[i]], what + ", step " + std::to_string(i));
        }
    };
    walkThrough(sources, fresh,
                {Off, InDoorway, Off, InDoorway, InFarGap, Turned, Off, Turned, InDoorway, Off},
                "off at the bake");
    walkThrough(moved, freshMoved, {Off, InDoorway, Off, Turned}, "moved walls");
    // Baked with the obstacle on: the bake's tiles are not those with nothing cut out.
    walkThrough(sources, fresh, {InDoorway, Off, InDoorway, Off}, "on at the bake");
}

TEST_F(NavMeshQueries, AWalkingAgentReroutesWhenAnObstacleCloses) {
    engine::NavMeshObstacle* obstacle = WallWithADoor();
    ASSERT_TRUE(obstacle);

    auto* a = MakeAgent({0, 0, -5});
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    Step(20);
    obstacle->SetEnabled(true);
    float maxX = 0;
    for (int i = 0; i < 60 * 30 && (a->pathPending() || a->hasPath()); ++i) {
        Step();
        maxX = std::max(maxX, a->transform()->position().x);
        Vector3 p = a->transform()->position();
        if (std::fabs(p.z) < 0.2f) {
            EXPECT_GT(p.x, 7.5f);  // never through the closed doorway
        }
    }
    EXPECT_GT(maxX, 8.0f);
    Vector3 p = a->transform()->position();
    EXPECT_NEAR(p.x, 0, 0.01f);
    EXPECT_NEAR(p.z, 5, 0.01f);
}

// An obstacle switched on over an agent (a leaf swung onto a character): the agent is not left
// inside the carve, whether it stood still and is sent off afterwards or was walking across;
// it reaches a target beyond, and stands on the mesh there.
TEST_F(NavMeshQueries, AnAgentInsideAFreshCarveGetsOutAndOnToItsTarget) {
    engine::NavMeshObstacle* obstacle = WallWithADoor();
    ASSERT_TRUE(obstacle);
    obstacle->transform()->SetPosition({0, 1, -4});
    obstacle->size = {3, 2, 0.08f};  // a thin leaf in the open, across x
    for (bool walking : {false, true}) {
        for (bool avoid : {true, false}) {
            SCOPED_TRACE(std::string(walking ? "walking" : "standing") +
                         (avoid ? ", avoiding" : ", not avoiding"));
            obstacle->SetEnabled(false);
            auto* a = MakeAgent(walking ? Vector3{0.3f, 0, -2} : Vector3{0.3f, 0, -4.2f});
            a->avoidAgents = avoid;
            const Vector3 target{0.3f, 0, -7};
            if (walking) {
                ASSERT_TRUE(a->SetDestination(target));
                for (int i = 0; i < 600 && a->transform()->position().z > -4.0f; ++i) Step();
                ASSERT_NEAR(a->transform()->position().z, -4.0f, 0.2f);
            } else {
                Step(5);
            }
            obstacle->SetEnabled(true);
            Step(2);
            if (!walking) {
                ASSERT_TRUE(a->SetDestination(target));
            }
            WalkUntilArrived(a, 20);
            EXPECT_FALSE(a->hasPath());
            const Vector3 p = a->transform()->position();
            EXPECT_LT(Vector3::Distance(p, target), 0.05f) << p.x << ", " << p.z;
            NavMeshHit hit;
            EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.05f, NavMesh::AllAreas));
            engine::Object::DestroyImmediate(a->gameObject());
        }
    }
}

// A walk checked (CalculatePath) while the doorway was open, and set off after it closed, goes
// round: the check's route is taken only while the mesh is as it was.
TEST_F(NavMeshQueries, AWalkCheckedBeforeADoorClosesIsPlannedOnTheMeshAsItIsWhenItSetsOff) {
    engine::NavMeshObstacle* obstacle = WallWithADoor();
    ASSERT_TRUE(obstacle);
    for (bool avoid : {true, false}) {
        SCOPED_TRACE(avoid ? "avoiding" : "not avoiding");
        obstacle->SetEnabled(false);
        auto* a = MakeAgent({0, 0, -5});
        a->avoidAgents = avoid;
        NavMeshPath checked;
        ASSERT_TRUE(a->CalculatePath({0, 0, 5}, checked));
        EXPECT_NEAR(Length(checked), 10.0f, 0.3f);
        obstacle->SetEnabled(true);
        ASSERT_TRUE(a->SetDestination({0, 0, 5}));
        float maxX = 0;
        for (int i = 0; i < 60 * 30 && (a->pathPending() || a->hasPath()); ++i) {
            Step();
            maxX = std::max(maxX, a->transform()->position().x);
        }
        EXPECT_GT(maxX, 8.0f);
        EXPECT_NEAR(a->transform()->position().z, 5, 0.01f);
        engine::Object::DestroyImmediate(a->gameObject());
    }
}

TEST_F(NavMeshQueries, AWideBakeHasEveryTileOnceAndJoinsThemAcrossTheirSeams) {
    // About a hundred tiles, built side by side: none may be lost, doubled or left unlinked.
    const float side = 100.0f;
    ASSERT_TRUE(NavMesh::Build({Floor(side, side), Wall({0, 1, 20}, {60, 2, 0.4f})}));
    const float tileWorld = static_cast<float>(NavMesh::settings().tileSize) *
                            NavMesh::settings().cellSize;
    const int perSide = static_cast<int>(std::ceil(side / tileWorld));
    EXPECT_EQ(NavMesh::tileCount(), perSide * perSide);
    NavMeshPath route;
    ASSERT_TRUE(NavMesh::CalculatePath({-48, 0, -48}, {0, 0, 48}, NavMesh::AllAreas, route));
    EXPECT_EQ(route.status, NavMeshPathStatus::PathComplete);
    // Round an end of the wall, not through it.
    EXPECT_GT(Length(route), Vector3::Distance({-48, 0, -48}, {0, 0, 48}) + 0.5f);
    EXPECT_LT(Length(route), 130.0f);
    for (float x = -45; x <= 45; x += 7.5f) {
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition({x, 0, -x}, hit, 0.2f, NavMesh::AllAreas)) << x;
    }
}

TEST_F(NavMeshQueries, SceneLoadBakesTheSurfacesAndModifiersOfTheScene) {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.1f, 0});
    floor->transform()->SetLocalScale({20, 0.2f, 20});
    floor->AddComponent<engine::NavMeshSurface>();
    engine::GameObject* pillar = engine::GameObject::Create("Pillar");
    pillar->transform()->SetPosition({3, 1, 3});
    pillar->AddComponent<engine::NavMeshModifier>()->size = {2, 2, 2};

    ASSERT_TRUE(NavMesh::BakeScene(*engine::SceneManager::GetActiveScene()));
    EXPECT_TRUE(NavMesh::HasMesh());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-3, 0, -3}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, 0.5f, NavMesh::AllAreas));

    // A scene without surfaces clears the mesh.
    engine::SceneManager::CreateEmptyScene("Empty");
    ASSERT_TRUE(NavMesh::BakeScene(*engine::SceneManager::GetActiveScene()));
    EXPECT_FALSE(NavMesh::HasMesh());
}

}  // namespace
