/*
 * Places objects in the hierarchy and works out their world pose from local values. Setters bump a
 * version and mark the world cache dirty down the tree; World() rebuilds it on demand, parents
 * first. The links themselves live in GameObject and Scene, whose child and root lists own the
 * objects, so SetParent and SetSiblingIndex move ownership between or within those lists and
 * report each change to the scene and the engine.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void Transform::SetLocalPosition(Vector3 p) {
    const bool moved = p != localPosition_;
    localPosition_ = p;
    ++version_;
    MarkWorldDirty();
    if (moved) PlacementChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Kept at unit length, so that repeated rotation does not build up drift.
    localRotation_ = q.normalized();
    ++version_;
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    const bool scaled = s != localScale_;
    localScale_ = s;
    ++version_;
    MarkWorldDirty();
    if (scaled) PlacementChanged();
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void Transform::MarkWorldDirty() {
    // Everything below a dirty transform is dirty already, so the walk can stop here.
    if (worldDirty_) return;
    worldDirty_ = true;
    // No child has become clean since the last walk, so there is nothing below to mark.
    if (!cleanBelow_) return;
    cleanBelow_ = false;
    if (GameObject* go = gameObject())
        for (auto& c : go->children_) c->transform()->MarkWorldDirty();
}

void Transform::Untrack() {
    // From now on World() leaves this transform and its descendants dirty, so each read compares
    // versions and stamps instead of trusting the flag.
    untracked_ = true;
    MarkWorldDirty();
}

const Transform::WorldCache& Transform::World() const {
    if (!worldDirty_) return world_;
    const Transform* p = parent();
    // Brings the whole chain above up to date first; the parent's flag and stamp below are read
    // after that.
    const WorldCache* pw = p ? &p->World() : nullptr;
    const uint64_t parentStamp = pw ? pw->stamp : 0;
    WorldCache& w = world_;
    // Up to date only under an up-to-date parent, which keeps every descendant of one out of
    // date out of date too.
    worldDirty_ = untracked_ || (p && p->worldDirty_);
    // Tells the parent that its next MarkWorldDirty has to reach its children again.
    if (!worldDirty_ && p) p->cleanBelow_ = true;
    // Dirty only means "check": the matrices still hold if this version, the parent and the
    // parent's stamp are unchanged. A parent rebuilt from stamp 41 to 57 no longer matches a
    // stored 41, so the child is rebuilt too. Stamp 0 means never built.
    if (w.stamp != 0 && w.version == version_ && w.parent == p && w.parentStamp == parentStamp)
        return w;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (pw) {
        w.matrix = pw->matrix * local;
        w.rotation = pw->rotation * localRotation_;
        // Multiplied per axis without regard to rotation, so skew from a rotated child under an
        // uneven scale does not show in it.
        w.lossyScale = Vector3::Scale(pw->lossyScale, localScale_);
    } else {
        w.matrix = local;
        w.rotation = localRotation_;
        w.lossyScale = localScale_;
    }
    w.stamp = ++lastWorldStamp_;
    w.version = version_;
    w.parent = p;
    w.parentStamp = parentStamp;
    // The inverse belongs to the old matrix; worldToLocalMatrix computes a new one when first
    // asked.
    w.hasInverse = false;
    return w;
}

uint64_t Transform::parentWorldStamp() const {
    // A clean cache implies a clean parent, so the stored stamp is current.
    if (!worldDirty_) return world_.parentStamp;
    const Transform* p = parent();
    return p ? p->worldStamp() : 0;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    const WorldCache& w = World();
    if (!w.hasInverse) {
        world_.inverse = w.matrix.inverse();
        world_.hasInverse = true;
    }
    return world_.inverse;
}

Vector3 Transform::position() const {
    if (Transform* p = parent()) return p->TransformPoint(localPosition_);
    return localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    if (Transform* par = parent()) {
        SetLocalPosition(par->InverseTransformPoint(p));
    } else {
        SetLocalPosition(p);
    }
}

Quaternion Transform::rotation() const {
    return World().rotation;
}

void Transform::SetRotation(Quaternion q) {
    if (Transform* p = parent()) {
        // World rotation is parent times local, hence the inverse on the left: a target of 90
        // degrees under a parent at 30 about the same axis gives a local 60.
        SetLocalRotation(Quaternion::Inverse(p->rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

Vector3 Transform::lossyScale() const {
    return World().lossyScale;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    Vector3 dir = worldPoint - position();
    // Below a distance of 1e-6 there is no usable direction, and the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

// Moves the object under newParent, or to the roots of a scene when that is null. With
// worldPositionStays the local values are recomputed to keep the world pose; otherwise they stay
// and the object moves with its new parent. All refusals come before the lists are changed.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    // A destroyed object has left its parent's list already; moving it would take a stranger.
    if (!go->IsAlive()) return;
    if (target && !target->IsAlive()) {
        Log::Error(fmt::format("Cannot move '{}' under the destroyed object '{}'", go->name,
                               target->name));
        return;
    }
    if (target == go->parent()) return;
    // The walk begins at the target itself, so making an object its own child is refused as well.
    for (GameObject* g = target; g; g = g->parent()) {
        if (g == go) {
            Log::Error(fmt::format("Cannot make '{}' a child of its own descendant '{}'", go->name,
                                   target->name));
            return;
        }
    }
    // Read before the move, while the old parent chain still stands.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    // Take the object out of its current owner.
    std::unique_ptr<GameObject> owned;
    Scene* oldScene = go->scene();
    if (GameObject* old = go->parent()) {
        auto& kids = old->children_;
        auto it = std::find_if(kids.begin(), kids.end(), [&](auto& c) { return c.get() == go; });
        owned = std::move(*it);
        kids.erase(it);
    } else if (oldScene) {
        auto& roots = oldScene->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& c) { return c.get() == go; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    if (!owned) {
        Log::Error(
            fmt::format("'{}' is not owned by a scene or a parent; attach it first", go->name));
        return;
    }
    if (oldScene) oldScene->BumpStructure();
    // Told twice: here parent_ still names the old parent, and below it names the new one.
    Engine::NotifyHierarchyChanged(go);

    Scene* newScene = nullptr;
    if (target) {
        go->parent_ = target;
        newScene = target->scene();
        target->children_.push_back(std::move(owned));
    } else {
        go->parent_ = nullptr;
        newScene = oldScene ? oldScene : SceneManager::GetActiveScene();
        newScene->roots_.push_back(std::move(owned));
    }
    // The object and its descendants may hold world values from the old parent.
    MarkWorldDirty();
    go->SetSceneRecursive(newScene);
    if (newScene) newScene->BumpStructure();
    Engine::NotifyHierarchyChanged(go);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = target ? target->transform()->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent of 2 becomes 3; under a parent of 0 it stays 6,
        // avoiding a division by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    ++version_;
    MarkWorldDirty();
    // Comes last, when parent, scene and pose are all in place.
    go->RefreshActivation();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    int n = 0;
    for (auto& c : gameObject()->children_) n += c->IsAlive() ? 1 : 0;
    return n;
}

Transform* Transform::GetChild(int index) const {
    int i = 0;
    for (auto& c : gameObject()->children_) {
        // Skips the same dead entries as childCount, so indices from 0 to childCount() - 1 are
        // valid.
        if (!c->IsAlive()) continue;
        if (i++ == index) return c->transform();
    }
    return nullptr;
}

// Counts places in the owner's raw list, dead entries included, which SetSiblingIndex relies on to
// pick the element to move.
int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    const auto* list =
        go->parent() ? &go->parent()->children_ : (go->scene() ? &go->scene()->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (!go->IsAlive()) return;
    auto* list =
        go->parent() ? &go->parent()->children_ : (go->scene() ? &go->scene()->roots_ : nullptr);
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto owned = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // `to` is the final place: moving A from 0 to 2 in A B C D leaves B C D, then gives B C A D.
    list->insert(list->begin() + to, std::move(owned));
    if (go->scene()) go->scene()->BumpStructure();
    Engine::NotifyHierarchyChanged(go);
}

void Transform::SetAsLastSibling() {
    // The huge index is clamped to the last place.
    SetSiblingIndex(1 << 30);
}

// Follows names separated by '/' through direct children. The first living match is taken at each
// level without backtracking, so "Body/Arm" fails if only a second "Body" has an "Arm".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        Transform* next = nullptr;
        for (auto& c : cur->gameObject()->children_)
            if (c->IsAlive() && c->name == part) {
                next = c->transform();
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return next;
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

// Each SetParent takes the first living child out of the list, so index 0 is the next one and
// their order is kept.
void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

}  // namespace engine
