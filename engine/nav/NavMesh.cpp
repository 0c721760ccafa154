// NavMesh: tiled bake with Recast, Detour queries, and tile rebuilds for carving obstacles.
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <RecastAlloc.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <type_traits>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <new>
#include <set>
#include <system_error>
#include <thread>

#include "engine/core/KeptFile.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {
namespace {

constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;
// Worker threads a bake may use; tiles are about a millisecond each, so more buy little.
constexpr size_t kMaxBakeThreads = 8;
// Rebuilt tiles remembered for the obstacles' states they were built in (a few kilobytes each).
constexpr size_t kRememberedTiles = 256;

// One input box, prepared once per bake so tile rebuilds only rasterise.
struct PreparedSource {
    NavMeshBuildSource::Kind kind;
    int area;
    std::array<float, 24> verts;  // 8 corners
    std::vector<float> hull;      // footprint for modifiers (x, y, z triples)
    float lo[3], hi[3];
};

// What an obstacle cuts out: its outline grown by the agent radius, over its height range.
struct Footprint {
    std::vector<float> verts;
    float ymin, ymax;
    float lo[3], hi[3];
};

struct FreeCompact {
    void operator()(rcCompactHeightfield* chf) const { rcFreeCompactHeightfield(chf); }
};
using CompactPtr = std::unique_ptr<rcCompactHeightfield, FreeCompact>;

// The first stage of a tile's build (BuildTileBase), which no obstacle reaches, kept from the
// first rebuild of the tile on: later rebuilds start from a copy of it. Null for a tile without
// geometry.
struct TileBase {
    bool built = false;
    CompactPtr chf;
};

// A rebuilt tile as Detour data, before Detour took it, and the spans of its base the obstacles
// cut out for it. The base and the cut spans are all a rebuild starts from (the rest of the
// build reads only the sources, which change only with a bake), so the same cuts build the very
// same tile: a door that opens and closes again finds its tile here, and so does an obstacle
// that moved without cutting out anything else.
struct RememberedTile {
    int x = 0, z = 0;
    std::vector<int> cut;
    std::vector<unsigned char> data;  // empty for a tile with no polygons
};

struct NavState {
    NavMeshBuildSettings settings;
    std::vector<PreparedSource> sources;
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
    int tilesX = 0, tilesZ = 0;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::vector<NavMeshObstacle*> obstacles;
    // What the carving obstacles cut out, found once for a bake or a flush (PrepareCarves).
    std::vector<Footprint> carves;
    std::set<std::pair<int, int>> dirty;
    std::deque<RememberedTile> rememberedTiles;  // oldest first; emptied by every bake
    // The Detour data of every tile in the mesh (by z * tilesX + x) as it was built, before
    // Detour wrote its links into its own copy; empty for a tile without polygons.
    std::vector<std::vector<unsigned char>> tileData;
    std::vector<TileBase> bases;  // by z * tilesX + x; made by a tile's first rebuild
    // By tile: the mesh holds the tile of the bake, and no obstacle reached it there; it is then
    // the tile its base gives with nothing cut out.
    std::vector<char> bakedUncut;
    std::array<float, NavMesh::MaxAreas> costs{};
    float lastBuildMs = 0;
    bool lastFromCache = false;
    unsigned long long version = 1;
    std::vector<dtPolyRef> pathBuf = std::vector<dtPolyRef>(kMaxPathPolys);

    NavState() {
        costs.fill(1.0f);
        costs[NavMesh::JumpArea] = 2.0f;
    }
};

NavState& S() {
    static NavState s;
    return s;
}

void ToFloats(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

std::array<Vector3, 8> BoxCorners(const Matrix4x4& m, Vector3 center, Vector3 size) {
    std::array<Vector3, 8> out;
    Vector3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        Vector3 local{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                      center.z + ((i & 4) ? h.z : -h.z)};
        out[static_cast<size_t>(i)] = m.MultiplyPoint3x4(local);
    }
    return out;
}

// Convex outline of points on the ground plane (monotone chain), counter-clockwise seen from
// above, as Recast's area marking wants.
std::vector<Vector3> GroundHull(std::vector<Vector3> pts) {
    std::sort(pts.begin(), pts.end(),
              [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto cross = [](Vector3 o, Vector3 a, Vector3 b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vector3> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

bool Overlaps(const float* alo, const float* ahi, const float* blo, const float* bhi) {
    return alo[0] <= bhi[0] && ahi[0] >= blo[0] && alo[2] <= bhi[2] && ahi[2] >= blo[2];
}

// An obstacle's outline grown by the agent radius: the area an agent's centre keeps out of, as
// the erosion keeps it off the walls. Each corner is taken round by a 16-sided polygon about
// the circle of that radius (sides facing the axes, so a side along an axis lies at the radius
// itself), and the grown outline is the convex hull of them all.
std::vector<Vector3> GrownOutline(const std::vector<Vector3>& hull, float radius) {
    constexpr int kSides = 16;
    constexpr float kPi = 3.14159265f;
    if (radius <= 0) return hull;
    const float reach = radius / std::cos(kPi / kSides);
    std::vector<Vector3> pts;
    pts.reserve(hull.size() * kSides);
    for (Vector3 p : hull)
        for (int i = 0; i < kSides; ++i) {
            const float a = (static_cast<float>(i) + 0.5f) * 2.0f * kPi / kSides;
            pts.push_back({p.x + reach * std::cos(a), p.y, p.z + reach * std::sin(a)});
        }
    return GroundHull(std::move(pts));
}

Footprint MakeFootprint(const std::vector<Vector3>& outline, float ymin, float ymax) {
    const std::vector<Vector3> hull = GrownOutline(outline, S().settings.agentRadius);
    Footprint f;
    f.ymin = ymin;
    f.ymax = ymax;
    f.lo[0] = f.lo[2] = std::numeric_limits<float>::max();
    f.hi[0] = f.hi[2] = -std::numeric_limits<float>::max();
    f.lo[1] = ymin;
    f.hi[1] = ymax;
    for (Vector3 p : hull) {
        f.verts.insert(f.verts.end(), {p.x, ymin, p.z});
        f.lo[0] = std::min(f.lo[0], p.x);
        f.lo[2] = std::min(f.lo[2], p.z);
        f.hi[0] = std::max(f.hi[0], p.x);
        f.hi[2] = std::max(f.hi[2], p.z);
    }
    return f;
}

const int kBoxTris[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                          2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};

rcConfig MakeConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-3f));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

// Owns the intermediate Recast structures of one tile build.
struct TileScratch {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~TileScratch() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// The Recast configuration of one tile: its bounds with the border it reaches into its
// neighbours.
rcConfig TileConfig(int tx, int tz) {
    NavState& s = S();
    rcConfig cfg = MakeConfig(s.settings);
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    cfg.bmin[0] = s.bmin[0] + static_cast<float>(tx) * tileWorld;
    cfg.bmin[1] = s.bmin[1];
    cfg.bmin[2] = s.bmin[2] + static_cast<float>(tz) * tileWorld;
    cfg.bmax[0] = cfg.bmin[0] + tileWorld;
    cfg.bmax[1] = s.bmax[1];
    cfg.bmax[2] = cfg.bmin[2] + tileWorld;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= border;
    cfg.bmin[2] -= border;
    cfg.bmax[0] += border;
    cfg.bmax[2] += border;
    return cfg;
}

// Finds what the carving obstacles cut out as they stand now, for the tile builds to come.
void PrepareCarves() {
    NavState& s = S();
    s.carves.clear();
    for (const NavMeshObstacle* ob : s.obstacles)
        if (ob->isCarving() && ob->carvedHull().size() >= 3)
            s.carves.push_back(MakeFootprint(ob->carvedHull(), ob->carvedMin(), ob->carvedMax()));
}

// Calls use(footprint) for every carving obstacle that reaches the tile of this configuration,
// as PrepareCarves found them.
template <class Use>
void ForEachCarving(const rcConfig& cfg, Use use) {
    for (const Footprint& f : S().carves)
        if (Overlaps(f.lo, f.hi, cfg.bmin, cfg.bmax)) use(f);
}

// The first stage of a tile build, which no obstacle reaches: the sources rasterised, filtered
// and made compact, with the walls (the not-walkable modifiers) cut out and the walkable area
// eroded by the agent radius. `out` stays null for a tile with no geometry. False on a Recast
// failure.
bool BuildTileBase(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield*& out) {
    NavState& s = S();
    out = nullptr;
    TileScratch t;
    bool anyGeometry = false;
    for (const PreparedSource& src : s.sources) {
        if (src.kind != NavMeshBuildSource::Kind::Geometry) continue;
        if (!Overlaps(src.lo, src.hi, cfg.bmin, cfg.bmax)) continue;
        if (!t.hf) {
            t.hf = rcAllocHeightfield();
            if (!t.hf || !rcCreateHeightfield(&ctx, *t.hf, cfg.width, cfg.height, cfg.bmin,
                                              cfg.bmax, cfg.cs, cfg.ch))
                return false;
        }
        unsigned char areas[12] = {};
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, src.verts.data(), 8, kBoxTris, 12,
                                areas);
        for (unsigned char& a : areas)
            if (a == RC_WALKABLE_AREA) a = static_cast<unsigned char>(src.area + 1);
        if (!rcRasterizeTriangles(&ctx, src.verts.data(), 8, kBoxTris, areas, 12, *t.hf,
                                  cfg.walkableClimb))
            return false;
        anyGeometry = true;
    }
    if (!anyGeometry) return true;

    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *t.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *t.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *t.hf);
    t.chf = rcAllocCompactHeightfield();
    if (!t.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *t.hf,
                                             *t.chf))
        return false;

    // Walls are cut out before erosion, which keeps an agent radius of clearance from them; the
    // obstacles are cut out after it, grown by that radius (CarveObstacles).
    for (const PreparedSource& src : s.sources) {
        if (src.kind != NavMeshBuildSource::Kind::Modifier || src.area != NavMesh::NotWalkableArea)
            continue;
        if (!Overlaps(src.lo, src.hi, cfg.bmin, cfg.bmax)) continue;
        rcMarkConvexPolyArea(&ctx, src.hull.data(), static_cast<int>(src.hull.size() / 3),
                             src.lo[1], src.hi[1], RC_NULL_AREA, *t.chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *t.chf)) return false;
    out = t.chf;
    t.chf = nullptr;
    return true;
}

// Cuts the carving obstacles that reach the tile, grown by the agent radius (MakeFootprint), out
// of its eroded compact heightfield.
void CarveObstacles(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf) {
    ForEachCarving(cfg, [&ctx, &chf](const Footprint& f) {
        rcMarkConvexPolyArea(&ctx, f.verts.data(), static_cast<int>(f.verts.size() / 3), f.ymin,
                             f.ymax, RC_NULL_AREA, chf);
    });
}

// The rest of a tile build, from the eroded compact heightfield with everything cut out of it
// (which it uses up): the other areas, regions, contours, polygons and Detour data. Null data
// for a tile with no polygons. False on a Recast failure.
bool FinishTile(rcContext& ctx, const rcConfig& cfg, int tx, int tz, rcCompactHeightfield& chf,
                unsigned char*& outData, int& outSize) {
    NavState& s = S();
    outData = nullptr;
    outSize = 0;
    TileScratch t;
    for (const PreparedSource& src : s.sources) {
        if (src.kind != NavMeshBuildSource::Kind::Modifier || src.area == NavMesh::NotWalkableArea)
            continue;
        if (!Overlaps(src.lo, src.hi, cfg.bmin, cfg.bmax)) continue;
        rcMarkConvexPolyArea(&ctx, src.hull.data(), static_cast<int>(src.hull.size() / 3),
                             src.lo[1], src.hi[1], static_cast<unsigned char>(src.area + 1),
                             chf);
    }

    if (!rcBuildDistanceField(&ctx, chf)) return false;
    if (!rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return false;
    t.cset = rcAllocContourSet();
    if (!t.cset || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                    *t.cset))
        return false;
    if (t.cset->nconts == 0) return true;
    t.pmesh = rcAllocPolyMesh();
    if (!t.pmesh || !rcBuildPolyMesh(&ctx, *t.cset, cfg.maxVertsPerPoly, *t.pmesh)) return false;
    t.dmesh = rcAllocPolyMeshDetail();
    if (!t.dmesh || !rcBuildPolyMeshDetail(&ctx, *t.pmesh, chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *t.dmesh))
        return false;
    if (t.pmesh->npolys == 0) return true;

    // Recast areas are ours shifted by one (0 is its "nothing"); flags carry one bit per area,
    // and must never be zero or the queries skip the polygon.
    for (int i = 0; i < t.pmesh->npolys; ++i) {
        int area = t.pmesh->areas[i] == RC_WALKABLE_AREA ? 0 : t.pmesh->areas[i] - 1;
        area = std::clamp(area, 0, NavMesh::MaxAreas - 1);
        t.pmesh->areas[i] = static_cast<unsigned char>(area);
        t.pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams p{};
    p.verts = t.pmesh->verts;
    p.vertCount = t.pmesh->nverts;
    p.polys = t.pmesh->polys;
    p.polyAreas = t.pmesh->areas;
    p.polyFlags = t.pmesh->flags;
    p.polyCount = t.pmesh->npolys;
    p.nvp = t.pmesh->nvp;
    p.detailMeshes = t.dmesh->meshes;
    p.detailVerts = t.dmesh->verts;
    p.detailVertsCount = t.dmesh->nverts;
    p.detailTris = t.dmesh->tris;
    p.detailTriCount = t.dmesh->ntris;
    p.walkableHeight = s.settings.agentHeight;
    p.walkableRadius = s.settings.agentRadius;
    p.walkableClimb = s.settings.agentClimb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    rcVcopy(p.bmin, t.pmesh->bmin);
    rcVcopy(p.bmax, t.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &outData, &outSize)) return false;
    return true;
}

// Builds one tile from scratch; null data for an empty tile. False on a Recast failure.
bool BuildTile(int tx, int tz, unsigned char*& outData, int& outSize) {
    outData = nullptr;
    outSize = 0;
    rcContext ctx(false);
    const rcConfig cfg = TileConfig(tx, tz);
    rcCompactHeightfield* base = nullptr;
    if (!BuildTileBase(ctx, cfg, base)) return false;
    const CompactPtr chf(base);
    if (!chf) return true;
    CarveObstacles(ctx, cfg, *chf);
    return FinishTile(ctx, cfg, tx, tz, *chf, outData, outSize);
}

// A copy of a tile's base with these areas in place of its own; null when memory runs out.
CompactPtr CopyBase(const rcCompactHeightfield& base, const std::vector<unsigned char>& areas) {
    CompactPtr c(rcAllocCompactHeightfield());
    if (!c) return c;
    c->width = base.width;
    c->height = base.height;
    c->spanCount = base.spanCount;
    c->walkableHeight = base.walkableHeight;
    c->walkableClimb = base.walkableClimb;
    c->borderSize = base.borderSize;
    c->maxDistance = base.maxDistance;
    c->maxRegions = base.maxRegions;
    rcVcopy(c->bmin, base.bmin);
    rcVcopy(c->bmax, base.bmax);
    c->cs = base.cs;
    c->ch = base.ch;
    const size_t cells = static_cast<size_t>(base.width) * static_cast<size_t>(base.height);
    const size_t spans = static_cast<size_t>(base.spanCount);
    c->cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * cells, RC_ALLOC_PERM));
    c->spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * spans, RC_ALLOC_PERM));
    c->areas = static_cast<unsigned char*>(rcAlloc(spans, RC_ALLOC_PERM));
    if (!c->cells || !c->spans || !c->areas) return nullptr;
    std::memcpy(c->cells, base.cells, sizeof(rcCompactCell) * cells);
    std::memcpy(c->spans, base.spans, sizeof(rcCompactSpan) * spans);
    std::memcpy(c->areas, areas.data(), spans);
    return c;
}

// The spans of a tile's base that the carving obstacles cut out now (walkable in the base), in
// order: with the base they fix the tile a rebuild makes. `areas` gets the base's areas with the
// cuts.
std::vector<int> CarvedSpans(const rcConfig& cfg, rcCompactHeightfield& base,
                             std::vector<unsigned char>& areas) {
    rcContext ctx(false);
    areas.assign(base.areas, base.areas + base.spanCount);
    unsigned char* own = base.areas;
    base.areas = areas.data();  // the cuts go to the copy; the base keeps its own areas
    CarveObstacles(ctx, cfg, base);
    base.areas = own;
    std::vector<int> cut;
    for (int i = 0; i < base.spanCount; ++i)
        if (areas[static_cast<size_t>(i)] != own[i]) cut.push_back(i);
    return cut;
}

// One tile of a bake or a rebuild: built off the main thread, handed to Detour on it.
using TileJob = NavTileData;

// Runs work(0) to work(count - 1) side by side on up to kMaxBakeThreads threads, this one among
// them.
template <class Work>
void InParallel(size_t count, const Work& work) {
    if (count <= 1) {
        if (count == 1) work(0);
        return;
    }
    static const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<size_t> next{0};
    auto run = [&work, &next, count] {
        for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) work(i);
    };
    const size_t workers = std::min({cores, kMaxBakeThreads, count});
    std::vector<std::thread> pool;
    for (size_t i = 1; i < workers; ++i) {
        try {
            pool.emplace_back(run);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running (and this one) share the rest
        }
    }
    run();
    for (std::thread& t : pool) t.join();
}

// Tiles only read the prepared sources and the obstacles, and each gets its own Recast context,
// so they build side by side; Detour's tile table is touched afterwards, on the calling thread.
void BuildTileData(std::vector<TileJob>& jobs) {
    InParallel(jobs.size(), [&jobs](size_t i) {
        TileJob& j = jobs[i];
        try {
            j.ok = BuildTile(j.x, j.z, j.data, j.size);
        } catch (const std::bad_alloc&) {
            j.ok = false;
        }
    });
}

size_t TileIndex(int x, int z) {
    return static_cast<size_t>(z) * static_cast<size_t>(S().tilesX) + static_cast<size_t>(x);
}

// Whether a built tile is the very tile the mesh holds at its place: the same bytes, so the same
// polygons (or none in both).
bool SameAsInMesh(const TileJob& job) {
    if (!job.ok) return false;
    const std::vector<unsigned char>& now = S().tileData[TileIndex(job.x, job.z)];
    return now.size() == static_cast<size_t>(job.size) &&
           (now.empty() || std::memcmp(now.data(), job.data, now.size()) == 0);
}

// Adds the built tiles in order. False (with an error per failed tile) when any tile failed;
// the data of a tile Detour did not take is freed.
bool AddTiles(std::vector<TileJob>& jobs) {
    NavState& s = S();
    bool ok = true;
    for (TileJob& j : jobs) {
        s.tileData[TileIndex(j.x, j.z)].clear();
        if (!j.ok) {
            Log::Error(fmt::format("NavMesh: tile ({}, {}) failed to build", j.x, j.z));
            ok = false;
        } else if (j.data) {
            std::vector<unsigned char> built(j.data, j.data + j.size);
            if (dtStatusSucceed(s.mesh->addTile(j.data, j.size, DT_TILE_FREE_DATA, 0, nullptr))) {
                j.data = nullptr;  // Detour owns it now
                s.tileData[TileIndex(j.x, j.z)] = std::move(built);
            } else {
                Log::Error(fmt::format("NavMesh: tile ({}, {}) could not be added", j.x, j.z));
                ok = false;
            }
        }
        dtFree(j.data);
        j.data = nullptr;
    }
    return ok;
}

// Everything a bake reads (BuildTile, on the prepared state) and the builds of the code that
// bakes; 0 when that code's build cannot be told, so that nothing is kept.
std::uint64_t BakeKey() {
    static const std::string code = CodeBuildIds(
        {reinterpret_cast<const void*>(&BuildTile), reinterpret_cast<const void*>(&rcBuildRegions),
         reinterpret_cast<const void*>(&dtCreateNavMeshData)});
    if (code.empty()) return 0;
    const NavState& s = S();
    KeptKey key;
    key.Add(std::string_view("navmesh"));
    key.Add(std::string_view(code));
    const NavMeshBuildSettings& b = s.settings;
    for (float v :
         {b.agentRadius, b.agentHeight, b.agentClimb, b.agentSlope, b.cellSize, b.cellHeight})
        key.Add(v);
    key.Add(b.tileSize);
    key.Add(s.bmin);
    key.Add(s.bmax);
    key.Add(s.tilesX);
    key.Add(s.tilesZ);
    key.Add(s.sources.size());
    for (const PreparedSource& src : s.sources) {
        key.Add(src.kind);
        key.Add(src.area);
        key.Bytes(src.verts.data(), sizeof src.verts);
        key.Add(src.hull);
        key.Add(src.lo);
        key.Add(src.hi);
    }
    for (const NavMeshObstacle* ob : s.obstacles) {
        if (!ob->isCarving() || ob->carvedHull().size() < 3) continue;
        key.Add(ob->carvedHull().size());
        for (Vector3 p : ob->carvedHull())
            for (float v : {p.x, p.y, p.z}) key.Add(v);
        key.Add(ob->carvedMin());
        key.Add(ob->carvedMax());
    }
    return key.value();
}

void FreeMesh() {
    NavState& s = S();
    dtFreeNavMeshQuery(s.query);
    dtFreeNavMesh(s.mesh);
    s.query = nullptr;
    s.mesh = nullptr;
    s.tilesX = s.tilesZ = 0;
    s.dirty.clear();
    s.rememberedTiles.clear();
    s.tileData.clear();
    s.bases.clear();
    s.bakedUncut.clear();
}

// A tile built before with these spans cut out, as fresh Detour data in the job; false when there
// is none.
bool Recall(TileJob& job, const std::vector<int>& cut) {
    for (const RememberedTile& r : S().rememberedTiles) {
        if (r.x != job.x || r.z != job.z || r.cut != cut) continue;
        if (!r.data.empty()) {
            job.data = static_cast<unsigned char*>(dtAlloc(r.data.size(), DT_ALLOC_PERM));
            if (!job.data) return false;
            std::memcpy(job.data, r.data.data(), r.data.size());
        }
        job.size = static_cast<int>(r.data.size());
        job.ok = true;
        return true;
    }
    return false;
}

void Remember(const TileJob& job, std::vector<int> cut) {
    NavState& s = S();
    if (!job.ok) return;
    RememberedTile r{job.x, job.z, std::move(cut), {}};
    if (job.data) r.data.assign(job.data, job.data + job.size);
    s.rememberedTiles.push_back(std::move(r));
    if (s.rememberedTiles.size() > kRememberedTiles) s.rememberedTiles.pop_front();
}

int Log2Ceil(unsigned int v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

}  // namespace

bool NavMesh::Build(const std::vector<NavMeshBuildSource>& sources,
                    const NavMeshBuildSettings& settings, const std::filesystem::path& cacheFile) {
    auto started = std::chrono::steady_clock::now();
    NavState& s = S();
    s.lastFromCache = false;
    NavCrowd::OnMeshRemoved();
    FreeMesh();
    s.settings = settings;
    s.sources.clear();
    ++s.version;

    float lo[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
    float hi[3] = {-lo[0], -lo[1], -lo[2]};
    bool anyGeometry = false;
    for (const NavMeshBuildSource& src : sources) {
        PreparedSource p{};
        p.kind = src.kind;
        p.area = std::clamp(src.area, 0, MaxAreas - 1);
        auto corners = BoxCorners(src.transform, src.center, src.size);
        p.lo[0] = p.lo[1] = p.lo[2] = std::numeric_limits<float>::max();
        p.hi[0] = p.hi[1] = p.hi[2] = -std::numeric_limits<float>::max();
        for (size_t i = 0; i < 8; ++i) {
            ToFloats(corners[i], &p.verts[i * 3]);
            for (int a = 0; a < 3; ++a) {
                p.lo[a] = std::min(p.lo[a], corners[i][a]);
                p.hi[a] = std::max(p.hi[a], corners[i][a]);
            }
        }
        if (p.kind == NavMeshBuildSource::Kind::Modifier) {
            auto hull = GroundHull({corners.begin(), corners.end()});
            for (Vector3 v : hull) p.hull.insert(p.hull.end(), {v.x, p.lo[1], v.z});
            if (hull.size() < 3) continue;
        } else {
            anyGeometry = true;
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], p.lo[a]);
                hi[a] = std::max(hi[a], p.hi[a]);
            }
        }
        s.sources.push_back(std::move(p));
    }
    if (!anyGeometry) {
        s.sources.clear();
        s.lastBuildMs = 0;
        return true;
    }
    if (settings.cellSize <= 0 || settings.cellHeight <= 0 || settings.tileSize < 8) {
        Log::Error("NavMesh: bad build settings (cell size, cell height or tile size)");
        s.sources.clear();
        return false;
    }

    // Heights sit on whole cells from an origin just above a cell line, so a floor at a
    // multiple of the cell height bakes at its own height rather than a cell above it.
    const float ch = settings.cellHeight;
    s.bmin[0] = lo[0];
    s.bmin[1] = std::floor(lo[1] / ch) * ch - ch + ch * 0.01f;
    s.bmin[2] = lo[2];
    s.bmax[0] = hi[0];
    s.bmax[1] = hi[1] + settings.agentHeight;
    s.bmax[2] = hi[2];
    const float tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
    s.tilesX = std::max(1, static_cast<int>(std::ceil((hi[0] - lo[0]) / tileWorld)));
    s.tilesZ = std::max(1, static_cast<int>(std::ceil((hi[2] - lo[2]) / tileWorld)));

    const int tileBits = std::min(14, Log2Ceil(static_cast<unsigned>(s.tilesX * s.tilesZ)));
    const int polyBits = 22 - tileBits;
    dtNavMeshParams params{};
    rcVcopy(params.orig, s.bmin);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    s.mesh = dtAllocNavMesh();
    s.query = dtAllocNavMeshQuery();
    if (!s.mesh || dtStatusFailed(s.mesh->init(&params)) || !s.query ||
        dtStatusFailed(s.query->init(s.mesh, kQueryNodes))) {
        Log::Error("NavMesh: Detour could not be initialised");
        FreeMesh();
        s.sources.clear();
        return false;
    }
    s.tileData.assign(static_cast<size_t>(s.tilesX * s.tilesZ), {});
    s.bases.resize(static_cast<size_t>(s.tilesX * s.tilesZ));
    // Kept tiles are the bake's own tiles with polygons, in the bake's order, so Detour gives
    // them the same places and polygon references.
    std::vector<TileJob> jobs;
    PrepareCarves();
    const std::uint64_t key = cacheFile.empty() ? 0 : BakeKey();
    if (key) {
        std::string why;
        s.lastFromCache = ReadNavTiles(cacheFile, key, s.tilesX, s.tilesZ, jobs, why);
        if (!s.lastFromCache)
            Log::Info(fmt::format("NavMesh: no kept bake to use: {}; baking", why));
    }
    if (!s.lastFromCache) {
        jobs.reserve(static_cast<size_t>(s.tilesX * s.tilesZ));
        for (int z = 0; z < s.tilesZ; ++z)
            for (int x = 0; x < s.tilesX; ++x) jobs.push_back({x, z});
        BuildTileData(jobs);
    }
    const bool keep = key && !s.lastFromCache &&
                      std::all_of(jobs.begin(), jobs.end(), [](const TileJob& j) { return j.ok; });
    const std::string packed = keep ? PackNavTiles(jobs) : std::string();
    if (!AddTiles(jobs)) {
        FreeMesh();
        s.sources.clear();
        s.lastFromCache = false;
        return false;
    }
    s.bakedUncut.assign(static_cast<size_t>(s.tilesX * s.tilesZ), 1);
    for (int z = 0; z < s.tilesZ; ++z)
        for (int x = 0; x < s.tilesX; ++x)
            ForEachCarving(TileConfig(x, z), [&s, x, z](const Footprint&) {
                s.bakedUncut[TileIndex(x, z)] = 0;
            });
    if (std::string why; keep && !KeptFile::Write(cacheFile, key, packed, why))
        Log::Warning(
            fmt::format("NavMesh: the bake cannot be kept: {}; the next start bakes again", why));
    s.lastBuildMs =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    NavCrowd::OnMeshBuilt();
    return true;
}

bool NavMesh::BakeScene(Scene& scene) {
    std::vector<NavMeshBuildSource> sources;
    // Surfaces and modifiers are both boxes with an area; only their kind differs.
    auto addBoxes = [&sources](GameObject& go, auto marker, NavMeshBuildSource::Kind kind) {
        for (auto* box : go.GetComponents<std::remove_pointer_t<decltype(marker)>>()) {
            if (!box->enabled()) continue;
            NavMeshBuildSource src;
            src.kind = kind;
            src.transform = go.transform()->localToWorldMatrix();
            src.center = box->center;
            src.size = box->size;
            src.area = box->area;
            sources.push_back(src);
        }
    };
    scene.ForEachObject(
        [&](GameObject& go) {
            addBoxes(go, static_cast<NavMeshSurface*>(nullptr), NavMeshBuildSource::Kind::Geometry);
            addBoxes(go, static_cast<NavMeshModifier*>(nullptr), NavMeshBuildSource::Kind::Modifier);
        },
        false);
    std::filesystem::path cacheFile;
    if (!KeptFile::Folder().empty()) {
        std::string name = scene.name();
        std::replace(name.begin(), name.end(), '/', '_');
        cacheFile = KeptFile::Folder() / "navmesh" / (name + ".navmesh");
    }
    bool ok = Build(sources, settings(), cacheFile);
    if (ok && HasMesh())
        Log::Info(fmt::format("NavMesh: scene '{}' baked, {} tiles in {:.1f} ms{}", scene.name(),
                              tileCount(), lastBuildMilliseconds(),
                              lastBuildFromCache() ? " (kept from an earlier run)" : ""));
    return ok;
}

bool NavMesh::lastBuildFromCache() {
    return S().lastFromCache;
}

void NavMesh::Clear() {
    NavCrowd::OnMeshRemoved();
    FreeMesh();
    S().sources.clear();
    ++S().version;
}

bool NavMesh::HasMesh() { return S().mesh != nullptr; }
float NavMesh::lastBuildMilliseconds() { return S().lastBuildMs; }
const NavMeshBuildSettings& NavMesh::settings() { return S().settings; }

int NavMesh::tileCount() {
    NavState& s = S();
    if (!s.mesh) return 0;
    int n = 0;
    const dtNavMesh* m = s.mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (t && t->header) ++n;
    }
    return n;
}

dtNavMesh* NavMesh::Detour() { return S().mesh; }
dtNavMeshQuery* NavMesh::Query() { return S().query; }
unsigned long long NavMesh::version() { return S().version; }

void NavMesh::FillFilter(int areaMask, dtQueryFilter& filter) {
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    for (int a = 0; a < MaxAreas; ++a) filter.setAreaCost(a, S().costs[static_cast<size_t>(a)]);
}

void NavMesh::SetAreaCost(int area, float cost) {
    if (area < 0 || area >= MaxAreas || cost < 1.0f) {
        Log::Error(fmt::format("NavMesh: area cost {} for area {} ignored (areas 0-{}, cost >= 1)",
                               cost, area, MaxAreas - 1));
        return;
    }
    S().costs[static_cast<size_t>(area)] = cost;
    ++S().version;
    NavCrowd::OnFiltersChanged();
}

float NavMesh::GetAreaCost(int area) {
    if (area < 0 || area >= MaxAreas) return 0;
    return S().costs[static_cast<size_t>(area)];
}

int NavMesh::GetAreaFromName(std::string_view name) {
    if (name == "Walkable") return WalkableArea;
    if (name == "Not Walkable") return NotWalkableArea;
    if (name == "Jump") return JumpArea;
    return -1;
}

Vector3 NavMesh::StandingPoint(Vector3 meshPoint, Vector3 wanted) {
    float dx = meshPoint.x - wanted.x, dz = meshPoint.z - wanted.z;
    if (dx * dx + dz * dz > OnMeshTolerance * OnMeshTolerance) return meshPoint;
    // The mesh keeps heights to its cell height; the wanted point is the true floor there.
    float slack = std::max(2.0f * S().settings.cellHeight, 0.05f);
    return {wanted.x, std::fabs(meshPoint.y - wanted.y) <= slack ? wanted.y : meshPoint.y,
            wanted.z};
}

void NavMesh::FindPolyPath(const float* startPos, unsigned int startRef, Vector3 target,
                           const dtQueryFilter& filter, NavPolyPath& out) {
    NavState& s = S();
    out.polys.clear();
    out.status = NavMeshPathStatus::PathInvalid;
    if (!s.query || !startRef) return;
    const float r = s.settings.agentRadius;
    const float ext[3] = {std::max(2.0f, r * 4), std::max(4.0f, s.settings.agentHeight * 2),
                          std::max(2.0f, r * 4)};
    float t[3], endPt[3];
    ToFloats(target, t);
    dtPolyRef endRef = 0;
    if (dtStatusFailed(s.query->findNearestPoly(t, ext, &filter, &endRef, endPt)) || !endRef)
        return;
    int n = 0;
    dtStatus st = s.query->findPath(startRef, endRef, startPos, endPt, &filter, s.pathBuf.data(),
                                    &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return;
    out.polys.assign(s.pathBuf.begin(), s.pathBuf.begin() + n);
    const bool reached = s.pathBuf[static_cast<size_t>(n - 1)] == endRef &&
                         !(st & DT_PARTIAL_RESULT);
    if (reached) {
        out.end = ToVector(endPt);
        float dx = endPt[0] - target.x, dz = endPt[2] - target.z;
        bool onMesh = dx * dx + dz * dz <= OnMeshTolerance * OnMeshTolerance;
        out.status = onMesh ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    } else {
        float closest[3];
        s.query->closestPointOnPoly(s.pathBuf[static_cast<size_t>(n - 1)], endPt, closest,
                                    nullptr);
        out.end = ToVector(closest);
        out.status = NavMeshPathStatus::PathPartial;
    }
}

void NavMesh::StraightPath(const float* startPos, const NavPolyPath& route,
                           std::vector<Vector3>& corners) {
    corners.clear();
    NavState& s = S();
    if (!s.query || route.polys.empty()) return;
    float end[3];
    ToFloats(route.end, end);
    std::array<float, kMaxCorners * 3> verts;
    int count = 0;
    s.query->findStraightPath(startPos, end, route.polys.data(),
                              static_cast<int>(route.polys.size()), verts.data(), nullptr,
                              nullptr, &count, kMaxCorners);
    for (int i = 0; i < count; ++i) corners.push_back(ToVector(&verts[static_cast<size_t>(i) * 3]));
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    FlushDirtyTiles();
    NavState& s = S();
    if (!s.query || maxDistance < 0) return false;
    dtQueryFilter filter;
    FillFilter(areaMask, filter);
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    float c[3], nearest[3];
    ToFloats(source, c);
    dtPolyRef ref = 0;
    if (dtStatusFailed(s.query->findNearestPoly(c, ext, &filter, &ref, nearest)) || !ref)
        return false;
    Vector3 p = ToVector(nearest);
    float d = Vector3::Distance(p, source);
    if (d > maxDistance) return false;
    unsigned char area = 0;
    s.mesh->getPolyArea(ref, &area);
    hit.position = p;
    hit.distance = d;
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    FlushDirtyTiles();
    NavState& s = S();
    if (!s.query) return false;
    dtQueryFilter filter;
    FillFilter(areaMask, filter);
    const float r = s.settings.agentRadius;
    const float ext[3] = {std::max(2.0f, r * 4), std::max(4.0f, s.settings.agentHeight * 2),
                          std::max(2.0f, r * 4)};
    float c[3], startPt[3];
    ToFloats(source, c);
    dtPolyRef startRef = 0;
    if (dtStatusFailed(s.query->findNearestPoly(c, ext, &filter, &startRef, startPt)) || !startRef)
        return false;
    NavPolyPath route;
    FindPolyPath(startPt, startRef, target, filter, route);
    if (route.status == NavMeshPathStatus::PathInvalid) return false;
    StraightPath(startPt, route, path.corners);
    path.status = route.status;
    return !path.corners.empty();
}

// ---- obstacles ----

void NavMesh::AddObstacle(NavMeshObstacle* obstacle) {
    auto& list = S().obstacles;
    if (std::find(list.begin(), list.end(), obstacle) == list.end()) list.push_back(obstacle);
}

void NavMesh::RemoveObstacle(NavMeshObstacle* obstacle) { std::erase(S().obstacles, obstacle); }

void NavMesh::MarkDirty(Vector3 lo, Vector3 hi) {
    NavState& s = S();
    if (!s.mesh) return;
    // Tiles reach their neighbours' borders, so widen by the border the bake uses.
    rcConfig cfg = MakeConfig(s.settings);
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    int x0 = static_cast<int>(std::floor((lo.x - border - s.bmin[0]) / tileWorld));
    int x1 = static_cast<int>(std::floor((hi.x + border - s.bmin[0]) / tileWorld));
    int z0 = static_cast<int>(std::floor((lo.z - border - s.bmin[2]) / tileWorld));
    int z1 = static_cast<int>(std::floor((hi.z + border - s.bmin[2]) / tileWorld));
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, s.tilesX - 1);
    z1 = std::min(z1, s.tilesZ - 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) s.dirty.insert({x, z});
}

void NavMesh::UpdateObstacles(float dt) {
    NavState& s = S();
    for (NavMeshObstacle* ob : s.obstacles) {
        Transform* t = ob->transform();
        Vector3 pos = t->position();
        Quaternion rot = t->rotation();
        if (!ob->carved_) {
            ob->Carve();
            continue;
        }
        bool movedSinceSeen = (pos - ob->seenPos_).sqrMagnitude() > 1e-8f ||
                              Quaternion::Angle(rot, ob->seenRot_) > 0.01f;
        ob->seenPos_ = pos;
        ob->seenRot_ = rot;
        ob->stillTime_ = movedSinceSeen ? 0.0f : ob->stillTime_ + dt;
        bool awayFromCarved = (pos - ob->carvedPos_).magnitude() > ob->carvingMoveThreshold ||
                              Quaternion::Angle(rot, ob->carvedRot_) > 5.0f ||
                              (t->lossyScale() - ob->carvedScale_).magnitude() > 1e-3f;
        if (awayFromCarved && ob->stillTime_ >= ob->carvingTimeToStationary) ob->Carve();
    }
    FlushDirtyTiles();
}

void NavMesh::FlushDirtyTiles() {
    NavState& s = S();
    if (s.dirty.empty() || !s.mesh) {
        s.dirty.clear();
        return;
    }
    std::vector<TileJob> jobs;
    for (auto [x, z] : s.dirty) jobs.push_back({x, z});
    s.dirty.clear();
    PrepareCarves();
    auto baseOf = [&s](const TileJob& j) -> TileBase& { return s.bases[TileIndex(j.x, j.z)]; };

    // A tile's first rebuild makes its base.
    std::vector<TileJob*> unbased;
    for (TileJob& j : jobs)
        if (!baseOf(j).built) unbased.push_back(&j);
    InParallel(unbased.size(), [&unbased, &baseOf](size_t i) {
        TileBase& base = baseOf(*unbased[i]);
        rcContext ctx(false);
        rcCompactHeightfield* chf = nullptr;
        try {
            base.built = BuildTileBase(ctx, TileConfig(unbased[i]->x, unbased[i]->z), chf);
        } catch (const std::bad_alloc&) {
            base.built = false;
        }
        base.chf.reset(chf);
    });
    for (const TileJob* j : unbased) {
        // The bake's tile, built with nothing cut out, is the tile of no cuts.
        std::vector<unsigned char>& baked = s.tileData[TileIndex(j->x, j->z)];
        if (!baseOf(*j).built || !s.bakedUncut[TileIndex(j->x, j->z)]) continue;
        TileJob seen{j->x, j->z, baked.empty() ? nullptr : baked.data(),
                     static_cast<int>(baked.size()), true};
        Remember(seen, {});
    }

    // Tiles with cuts built before are taken as they were; the others are finished from a copy
    // of their base with the cuts, and kept.
    std::vector<TileJob*> finish;
    std::vector<std::vector<int>> cuts;
    std::vector<std::vector<unsigned char>> areas;
    for (TileJob& j : jobs) {
        const TileBase& base = baseOf(j);
        j.ok = base.built;
        if (!base.built || !base.chf) continue;  // failed, or no geometry: no polygons
        std::vector<unsigned char> cutAreas;
        std::vector<int> cut = CarvedSpans(TileConfig(j.x, j.z), *base.chf, cutAreas);
        if (Recall(j, cut)) continue;
        finish.push_back(&j);
        cuts.push_back(std::move(cut));
        areas.push_back(std::move(cutAreas));
    }
    InParallel(finish.size(), [&finish, &areas, &baseOf](size_t i) {
        TileJob& j = *finish[i];
        try {
            CompactPtr chf = CopyBase(*baseOf(j).chf, areas[i]);
            rcContext ctx(false);
            j.ok = chf && FinishTile(ctx, TileConfig(j.x, j.z), j.x, j.z, *chf, j.data, j.size);
        } catch (const std::bad_alloc&) {
            j.ok = false;
        }
    });
    for (size_t i = 0; i < finish.size(); ++i) Remember(*finish[i], std::move(cuts[i]));

    // A tile built as it stands in the mesh is left there: its polygons keep their references,
    // and the routes across it stand.
    std::vector<TileJob> changed;
    for (TileJob& j : jobs) {
        if (SameAsInMesh(j)) {
            dtFree(j.data);
            continue;
        }
        dtTileRef ref = s.mesh->getTileRefAt(j.x, j.z, 0);
        if (ref) s.mesh->removeTile(ref, nullptr, nullptr);
        s.bakedUncut[TileIndex(j.x, j.z)] = 0;
        changed.push_back(j);
    }
    if (changed.empty()) return;
    AddTiles(changed);
    ++s.version;
    NavCrowd::OnTilesChanged();
}

}  // namespace engine
