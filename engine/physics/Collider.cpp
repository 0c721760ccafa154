// Collider base: the list of live colliders and the world frame the shapes are built in.
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerSystem.h"

namespace engine {
namespace {
// Keeps the shared list of enabled colliders, answers single-collider raycasts and builds the
// world frame that shapes are made in. OnEnable adds a collider to the list, while OnDisable and
// the destructor remove it and also notify TriggerSystem.
std::vector<Collider*>& List() {
    static std::vector<Collider*> list;
    return list;
}
}  // namespace

void Collider::Reflect(Fields<Collider>& f) {
    f("isTrigger", &Collider::isTrigger);
}

Collider::~Collider() {
    // Erased here too, so no dangling pointer stays listed; erasing an absent entry does nothing.
    std::erase(List(), this);
    TriggerSystem::OnColliderGone(this);
}

const std::vector<Collider*>& Collider::Enabled() {
    return List();
}

void Collider::OnEnable() {
    triggerRecord_.step = 0;
    auto& list = List();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Collider::OnDisable() {
    std::erase(List(), this);
    TriggerSystem::OnColliderDisabled(this);
}

void Collider::OnDestroy() {
    TriggerSystem::OnColliderDestroyed(this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance = 0;
    Vector3 normal;
    // The hit is filled in only after success, so a miss leaves the caller's hit untouched.
    if (!worldShape().Raycast(ray, maxDistance, distance, normal)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    return true;
}

Collider::Frame Collider::WorldFrame(Vector3 localCenter) const {
    Matrix4x4 m = transform()->localToWorldMatrix();
    const Vector3 unit[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Frame f;
    f.origin = m.MultiplyPoint3x4(localCenter);
    for (int i = 0; i < 3; ++i) {
        // MultiplyVector ignores translation, so the column's length is the scale: 2 for an axis
        // stretched twofold. A mirrored axis gives a flipped direction and a positive scale.
        Vector3 column = m.MultiplyVector(unit[i]);
        float s = column.magnitude();
        f.scale[i] = s;
        // A zero scale flattens the shape; keep a usable axis.
        f.axes[i] = s > 1e-8f ? column / s : transform()->rotation() * unit[i];
    }
    return f;
}

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

}  // namespace engine
