// Collider fitting over renderer bounds, and rejection sampling of points over a mesh collider.
#include "framework/common/MeshTool.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace Kelvo::Common {
namespace {

using engine::Bounds;
using engine::Vector3;

// The world bounds of a renderer of any kind on the object, if it has one.
bool AnyRendererBounds(const engine::GameObject* go, Bounds& out) {
    // A mesh renderer wins when the object also has a line renderer.
    if (auto* mesh = go->GetComponent<engine::MeshRenderer>()) {
        out = mesh->bounds();
        return true;
    }
    // A line without points still counts as a renderer and gives a box of zero size at the
    // object's position.
    if (auto* line = go->GetComponent<engine::LineRenderer>()) {
        auto points = line->WorldPositions();
        if (points.empty()) {
            out = Bounds(go->transform()->position(), Vector3::zero());
        } else {
            // Starts from the first point, since a default box would not be tied to the line.
            out = Bounds(points.front(), Vector3::zero());
            for (const Vector3& p : points) out.Encapsulate(p);
        }
        return true;
    }
    return false;
}

}  // namespace

Bounds MeshTool::SpownCollider(engine::Transform* target, bool isActive) {
    if (!target) return {};
    Vector3 position = target->position();
    engine::Quaternion rotation = target->rotation();
    // The renderers report world bounds, so the target's own position and rotation must be out of
    // the way before ClacBounds runs. The returned bounds belong to this temporary pose, not to
    // the restored one.
    target->SetPositionAndRotation(Vector3::zero(), engine::Quaternion::identity());

    Vector3 pMax, pMin, center;
    Bounds bounds = ClacBounds(target, pMax, pMin, center, isActive);

    auto* box = target->GetComponent<engine::BoxCollider>();
    if (!box) box = target->gameObject()->AddComponent<engine::BoxCollider>();
    box->center = bounds.center;
    box->size = bounds.extents * 2.0f;

    target->SetPositionAndRotation(position, rotation);
    return bounds;
}

Bounds MeshTool::ClacBounds(engine::Transform* obj, Vector3& pMax, Vector3& pMin, Vector3& center,
                            bool isActive) {
    Bounds own;
    // Without a renderer of its own, obj leaves pMax and pMin as the caller passed them. They must
    // therefore come in as zero, or the recursion takes them for corners already measured.
    if (AnyRendererBounds(obj->gameObject(), own)) {
        pMax = own.center + own.extents;
        pMin = own.center - own.extents;
        center = own.center;
    }
    RecursionClacBounds(obj, pMax, pMin, isActive);
    // The recursion moves only the corners, so the centre is worked out again here. Corners
    // (4,2,1) and (-2,0,-1) give centre (1,1,0) and size (6,2,2).
    ClacCenter(pMax, pMin, center, pMax, pMin);
    return Bounds(center, pMax - pMin);  // size, so half-extents (pMax - pMin) / 2
}

void MeshTool::RecursionClacBounds(engine::Transform* obj, Vector3& pMax, Vector3& pMin,
                                   bool isActive) {
    for (int i = 0; i < obj->childCount(); ++i) {
        engine::Transform* child = obj->GetChild(i);
        // Only the child's own switch is tested; obj itself is never checked.
        if (isActive && !child->gameObject()->activeSelf()) continue;
        if (auto* renderer = child->GetComponent<engine::MeshRenderer>()) {
            Bounds b = renderer->bounds();
            Vector3 hi = b.center + b.extents;
            Vector3 lo = b.center - b.extents;
            // All zero means nothing has been taken in yet.
            if (pMax == Vector3::zero() && pMin == Vector3::zero()) {
                // Without this start the zero corners would pull the box to the origin: a child
                // spanning 5 to 7 on an axis would give 0 to 7.
                pMax = hi;
                pMin = lo;
            }
            pMax = Vector3::Max(pMax, hi);
            pMin = Vector3::Min(pMin, lo);
        }
        RecursionClacBounds(child, pMax, pMin, isActive);
    }
}

void MeshTool::ClacCenter(Vector3 /*max*/, Vector3 /*min*/, Vector3& center, Vector3 pMax,
                          Vector3 pMin) {
    center = (pMax + pMin) * 0.5f;
}

std::vector<Vector3> MeshTool::GetRandomPointsInMesh(engine::GameObject* plane, int32_t pointCounts,
                                                     float height) {
    std::vector<Vector3> points;
    if (!plane) return points;
    auto* collider = plane->GetComponent<engine::MeshCollider>();
    if (!collider) collider = plane->AddComponent<engine::MeshCollider>();
    Bounds bounds = collider->bounds();
    // Checked after the collider is fetched, so a call with a count of zero or less still adds a
    // missing one.
    if (pointCounts <= 0) return points;

    Vector3 c = bounds.center, e = bounds.extents;
    // Widened before multiplying, because 30,000,000 points times 100 would not fit in 32 bits.
    const int64_t budget = static_cast<int64_t>(pointCounts) * maxDrawsPerPoint;
    int64_t draws = 0;
    points.reserve(static_cast<size_t>(pointCounts));
    while (static_cast<int32_t>(points.size()) < pointCounts) {
        if (draws++ >= budget) {
            engine::Log::Warning(fmt::format(
                "GetRandomPointsInMesh: '{}' not hit from height {} after {} rays; {} of {} points",
                plane->name, height, budget, points.size(), pointCounts));
            break;
        }
        float x = engine::Random::Range(c.x - e.x, c.x + e.x);
        (void)engine::Random::Range(c.y - e.y, c.y + e.y);  // drawn to keep the random sequence
        float z = engine::Random::Range(c.z - e.z, c.z + e.z);
        Vector3 start{x, height, z};
        engine::RaycastHit hit;
        // The ray reaches 100 units down from height, so the plane has to lie within that
        // distance. Another collider hit first rejects the sample, and what is kept is the start
        // of the ray, not the spot it hit.
        if (engine::Physics::Raycast(engine::Ray(start, Vector3::down()), hit, 100.0f) &&
            hit.collider && hit.collider->gameObject() == plane) {
            points.push_back(start);
        }
    }
    return points;
}

}  // namespace Kelvo::Common
