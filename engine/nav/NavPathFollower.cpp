// NavPathFollower: the string-pulled path of a route, and walking along it on the mesh.
#include "engine/nav/NavPathFollower.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

// Scratch for Detour's answer; every point is copied out at once (main thread only).
struct PathScratch {
    std::vector<float> verts;
    std::vector<dtPolyRef> refs;
};

PathScratch& Scratch() {
    static PathScratch s;
    return s;
}

// The height of a polygon whose surface (its corners and its detail points) is level; NaN when
// it slopes. Detour's height under any point of a level polygon is exactly this one.
float LevelOf(const dtNavMesh& mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    const float uneven = std::numeric_limits<float>::quiet_NaN();
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly)) ||
        poly->getType() != DT_POLYTYPE_GROUND)
        return uneven;
    const float level = tile->verts[poly->verts[0] * 3 + 1];
    for (int i = 1; i < poly->vertCount; ++i)
        if (tile->verts[poly->verts[i] * 3 + 1] != level) return uneven;
    const dtPolyDetail& detail = tile->detailMeshes[poly - tile->polys];
    for (unsigned int i = 0; i < detail.vertCount; ++i)
        if (tile->detailVerts[(detail.vertBase + i) * 3 + 1] != level) return uneven;
    return level;
}

}  // namespace

bool NavPathFollower::Follow(const float* from, const NavPolyPath& route,
                             const dtNavMeshQuery& query) {
    Clear();
    if (route.polys.empty()) return false;
    // A point at each corner and at each polygon edge crossed: at most two per polygon.
    const int most = 2 * static_cast<int>(route.polys.size()) + 4;
    PathScratch& s = Scratch();
    s.verts.resize(static_cast<size_t>(most) * 3);
    s.refs.resize(static_cast<size_t>(most));
    const float end[3] = {route.end.x, route.end.y, route.end.z};
    int count = 0;
    dtStatus st = query.findStraightPath(from, end, route.polys.data(),
                                         static_cast<int>(route.polys.size()), s.verts.data(),
                                         nullptr, s.refs.data(), &count, most,
                                         DT_STRAIGHTPATH_ALL_CROSSINGS);
    if (dtStatusFailed(st) || count == 0) return false;
    points_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float* v = &s.verts[static_cast<size_t>(i) * 3];
        points_.push_back({v[0], v[1], v[2]});
        // Each point carries the polygon entered there; the end carries none, and lies on the
        // route's last polygon.
        const dtPolyRef ref = s.refs[static_cast<size_t>(i)];
        polygons_.push_back(ref ? ref : route.polys.back());
    }
    const dtNavMesh& mesh = *query.getAttachedNavMesh();
    for (dtPolyRef ref : polygons_) levels_.push_back(LevelOf(mesh, ref));
    lengthAfter_.assign(points_.size(), 0.0f);
    for (size_t i = points_.size() - 1; i > 0; --i)
        lengthAfter_[i - 1] = lengthAfter_[i] + Vector3::Distance(points_[i - 1], points_[i]);
    position_ = points_[0];
    next_ = points_.size() > 1 ? 1 : 0;
    return true;
}

void NavPathFollower::Clear() {
    points_.clear();
    polygons_.clear();
    lengthAfter_.clear();
    levels_.clear();
    next_ = 0;
    speed = 0;
}

void NavPathFollower::Advance(float distance, const dtNavMeshQuery& query) {
    if (points_.empty()) return;
    while (distance > 0 && next_ < points_.size()) {
        const Vector3 target = points_[next_];
        const float gap = Vector3::Distance(position_, target);
        if (gap > distance) {
            position_ = position_ + (target - position_) * (distance / gap);
            break;
        }
        distance -= gap;
        position_ = target;
        if (next_ + 1 == points_.size()) break;  // the end
        ++next_;
    }
    const float level = levels_[Stretch()];
    if (!std::isnan(level)) {
        position_.y = level;
        return;
    }
    float height = position_.y;
    const float at[3] = {position_.x, position_.y, position_.z};
    if (dtStatusSucceed(query.getPolyHeight(polygon(), at, &height))) position_.y = height;
}

size_t NavPathFollower::Stretch() const {
    // The stretch walked now starts at the point before next_ (the last point has none of its
    // own: its polygon is the stretch's that ends there).
    return next_ > 0 ? next_ - 1 : 0;
}

unsigned int NavPathFollower::polygon() const {
    return polygons_.empty() ? 0 : polygons_[Stretch()];
}

Vector3 NavPathFollower::heading() const {
    if (points_.empty()) return {};
    Vector3 d = points_[next_] - position_;
    d.y = 0;
    const float length = d.magnitude();
    return length > 1e-6f ? d * (1.0f / length) : Vector3{};
}

float NavPathFollower::remaining() const {
    if (points_.empty()) return 0;
    return Vector3::Distance(position_, points_[next_]) + lengthAfter_[next_];
}

bool NavPathFollower::Intact(const dtNavMesh& mesh) const {
    for (size_t i = Stretch(); i < polygons_.size(); ++i)
        if (!mesh.isValidPolyRef(polygons_[i])) return false;
    return true;
}

}  // namespace engine
