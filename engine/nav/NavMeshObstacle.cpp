// NavMeshObstacle: footprint of the carved shape and carving on enable/disable.
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Computes the ground outline and height range an obstacle cuts from the mesh, and queues the
// tiles this affects. Carve stores the current footprint as the carved one, and that copy, not the
// live pose, is what later gets marked when the obstacle is carved again or disabled. Outlines are
// kept without the agent radius, which is added only when tiles are marked.
void NavMeshObstacle::Reflect(Fields<NavMeshObstacle>& f) {
    f("shape", &NavMeshObstacle::shape);
    f("center", &NavMeshObstacle::center);
    f("size", &NavMeshObstacle::size);
    f("radius", &NavMeshObstacle::radius);
    f("height", &NavMeshObstacle::height);
    f("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold);
    f("carvingTimeToStationary", &NavMeshObstacle::carvingTimeToStationary);
}

void NavMeshObstacle::Footprint(std::vector<Vector3>& hull, float& ymin, float& ymax) const {
    hull.clear();
    const Transform* t = transform();
    Matrix4x4 m = t->localToWorldMatrix();
    if (shape == NavMeshObstacleShape::Box) {
        // Project the eight corners; the outline is their convex hull.
        std::vector<Vector3> pts;
        Vector3 h = size * 0.5f;
        ymin = 1e30f;
        ymax = -1e30f;
        for (int i = 0; i < 8; ++i) {
            Vector3 p = m.MultiplyPoint3x4({center.x + ((i & 1) ? h.x : -h.x),
                                            center.y + ((i & 2) ? h.y : -h.y),
                                            center.z + ((i & 4) ? h.z : -h.z)});
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
            pts.push_back(p);
        }
        // The hull is built in x and z alone by a monotone chain, which needs its points sorted by
        // x, then z.
        std::sort(pts.begin(), pts.end(),
                  [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
        auto cross = [](Vector3 o, Vector3 a, Vector3 b) {
            return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
        };
        // Each of the two passes pushes at most eight points, so 16 slots suffice.
        std::vector<Vector3> out(16);
        size_t k = 0;
        // Popping on a zero cross product also drops repeated and collinear points. An unrotated
        // unit box gives four ground corners twice each, and four points remain.
        for (size_t i = 0; i < pts.size(); ++i) {
            while (k >= 2 && cross(out[k - 2], out[k - 1], pts[i]) <= 0) --k;
            out[k++] = pts[i];
        }
        // The way back builds the other side; `lower` keeps it from popping the finished first
        // side.
        for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
            while (k >= lower && cross(out[k - 2], out[k - 1], pts[i - 1]) <= 0) --k;
            out[k++] = pts[i - 1];
        }
        // The second pass ends on the starting point again, so the last entry is dropped.
        out.resize(k > 1 ? k - 1 : k);
        hull = std::move(out);
        return;
    }
    // Capsule: an upright octagon around the circle, so the carve covers the whole radius.
    Vector3 s = t->lossyScale();
    Vector3 c = m.MultiplyPoint3x4(center);
    // Dividing by cos(22.5°) puts the middles of the octagon's sides on the circle: radius 0.5 at
    // scale 1 places the corners at about 0.541.
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.z)) / std::cos(3.14159265f / 8.0f);
    // Half the height is never less than the corner radius, so a flat capsule still spans r above
    // and below its centre.
    float hh = std::max(height * std::fabs(s.y) * 0.5f, r);
    ymin = c.y - hh;
    ymax = c.y + hh;
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        hull.push_back({c.x + r * std::cos(a), c.y, c.z + r * std::sin(a)});
    }
}

namespace {
// Queues the tiles under a carved outline for rebuilding: the carve reaches an agent radius past
// the outline.
void MarkOutlineDirty(const std::vector<Vector3>& hull) {
    if (hull.empty()) return;
    Vector3 a = hull[0], b = hull[0];
    for (Vector3 p : hull) {
        a = Vector3::Min(a, p);
        b = Vector3::Max(b, p);
    }
    const float r = NavMesh::settings().agentRadius;
    NavMesh::MarkDirty(a - Vector3{r, 0, r}, b + Vector3{r, 0, r});
}
}  // namespace

void NavMeshObstacle::Carve() {
    Transform* t = transform();
    std::vector<Vector3> hull;
    float lo = 0, hi = 0;
    Footprint(hull, lo, hi);
    // The old outline has to be marked before it is overwritten: its tiles get their ground back,
    // while those under the new outline, marked at the end, lose theirs.
    if (carved_) MarkOutlineDirty(carvedHull_);
    carvedHull_ = std::move(hull);
    carvedMin_ = lo;
    carvedMax_ = hi;
    carvedPos_ = seenPos_ = t->position();
    carvedRot_ = seenRot_ = t->rotation();
    carvedScale_ = t->lossyScale();
    stillTime_ = 0;
    carved_ = true;
    MarkOutlineDirty(carvedHull_);
}

void NavMeshObstacle::OnEnable() {
    NavMesh::AddObstacle(this);
    // Cleared first so that Carve does not mark an outline left from an earlier time.
    carved_ = false;
    Carve();
}

void NavMeshObstacle::OnDisable() {
    // Marking queues the tiles rather than rebuilding them here, so the obstacle can be removed
    // from the list afterwards.
    if (carved_) MarkOutlineDirty(carvedHull_);
    carved_ = false;
    NavMesh::RemoveObstacle(this);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::NavMeshObstacle, NavMeshObstacle)
