// Raycasts and overlaps over the enabled colliders.
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// Each query scans the enabled colliders one by one, drops those this filter rejects, and leaves
// the geometry to the collider's own ray test or to WorldShape::Overlap.
bool Eligible(const Collider* c, int layerMask) {
    if (!c->IsAlive() || !c->isActiveAndEnabled()) return false;
    if (c->isTrigger && !Physics::queriesHitTriggers) return false;
    int layer = c->gameObject()->layer;
    // The range check must come before the shift, which is undefined for a negative count or one
    // of 32 and up. Layer 2 gives bit 4, which DefaultRaycastLayers leaves out.
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    RaycastHit candidate;
    for (Collider* c : Collider::Enabled()) {
        if (!Eligible(c, layerMask)) continue;
        // Until something is found, `hit` still holds the caller's values, so its distance can't
        // be compared. With distances 5, 3, 3 the second collider wins, as a tie keeps the earlier
        // one. On a miss `hit` is left untouched.
        if (c->Raycast(ray, candidate, maxDistance) &&
            (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    RaycastHit candidate;
    for (Collider* c : Collider::Enabled())
        if (Eligible(c, layerMask) && c->Raycast(ray, candidate, maxDistance))
            hits.push_back(candidate);
    // Stable, so hits at equal distance keep the order of the enabled list.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask) {
    std::vector<Collider*> out;
    // A capsule whose ends coincide is a sphere.
    WorldShape probe = WorldShape::Capsule(position, position, radius);
    for (Collider* c : Collider::Enabled())
        if (Eligible(c, layerMask) && WorldShape::Overlap(probe, c->worldShape())) out.push_back(c);
    return out;
}

}  // namespace engine
