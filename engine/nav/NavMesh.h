// NavMesh: the world's navigation mesh (tiled Recast/Detour), its bake from the scene's markers,
// the queries (nearest point, paths) and the rebuild of tiles that dynamic obstacles touch.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildSource.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Scene;
class NavMeshObstacle;

// A polygon route, before it is turned into corners or handed to the crowd.
struct NavPolyPath {
    std::vector<unsigned int> polys;
    Vector3 end;  // point on the last polygon the route walks to
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 0;
    static constexpr int NotWalkableArea = 1;
    static constexpr int JumpArea = 2;
    // Polygon flags are 16 bits, one per area.
    static constexpr int MaxAreas = 16;
    // A target this close (horizontally) to the mesh counts as on it.
    static constexpr float OnMeshTolerance = 0.05f;

    // Replaces the mesh by one baked from these boxes. An empty list clears the mesh. False
    // (and an error in the log) when the bake fails; the mesh is then empty. With a
    // `cacheFile`, the tiles kept there by an earlier bake of the same inputs are taken in
    // place of a bake (the very same tiles), and a bake is kept there (NavMeshCache, KeptFile).
    static bool Build(const std::vector<NavMeshBuildSource>& sources,
                      const NavMeshBuildSettings& settings = {},
                      const std::filesystem::path& cacheFile = {});
    // Bakes the active NavMeshSurface and NavMeshModifier markers of a scene (run at every
    // scene load), through the kept file navmesh/<scene>.navmesh when files are kept.
    static bool BakeScene(Scene& scene);
    // True when the last Build took its tiles from the cache file.
    static bool lastBuildFromCache();
    static void Clear();
    static bool HasMesh();
    static float lastBuildMilliseconds();
    static const NavMeshBuildSettings& settings();
    static int tileCount();

    // Nearest mesh point within maxDistance of source, on an area of areaMask.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    // A route between two points; true when it is complete or partial.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);
    // "Walkable", "Not Walkable", "Jump"; -1 for other names.
    static int GetAreaFromName(std::string_view name);

    // ---- for the crowd and the obstacles ----
    static dtNavMesh* Detour();
    static dtNavMeshQuery* Query();
    static void FillFilter(int areaMask, dtQueryFilter& filter);
    // Route from a known start polygon; the target is projected onto the mesh first.
    static void FindPolyPath(const float* startPos, unsigned int startRef, Vector3 target,
                             const dtQueryFilter& filter, NavPolyPath& out);
    // Turns a polygon route into corners.
    static void StraightPath(const float* startPos, const NavPolyPath& route,
                             std::vector<Vector3>& corners);
    // The final standing point: the target itself when it lies on the mesh point (within the
    // mesh's height resolution), otherwise the mesh point.
    static Vector3 StandingPoint(Vector3 meshPoint, Vector3 wanted);

    static void AddObstacle(NavMeshObstacle* obstacle);
    static void RemoveObstacle(NavMeshObstacle* obstacle);
    // Queues the rebuild of every tile under these world bounds.
    static void MarkDirty(Vector3 lo, Vector3 hi);
    // Follows moved obstacles and rebuilds dirty tiles; queries call it too.
    static void UpdateObstacles(float dt);
    static void FlushDirtyTiles();
    // Bumped whenever routes may change: a build, a tile rebuild or a new area cost.
    static unsigned long long version();
};

}  // namespace engine
