/*
 * Owns a scene's root objects, brings them to life and tears them down, and keeps a version number
 * and a change log for lists made from the scene. A structural change takes a fresh version; the
 * log also records what was added or removed until it is marked whole, and then stays empty until
 * RestartChangeLog. Additions are noted before activation starts, so changes made by hooks come
 * later in the log.
 */
#include "engine/core/Scene.h"

#include "engine/core/Behaviour.h"

namespace engine {
namespace {
// Past this many changes, making the list anew costs less than patching it.
constexpr size_t kMaxLoggedChanges = 256;

void NoteBehaviours(const GameObject& g, std::vector<const Object*>& out) {
    for (auto& c : g.components())
        if (c->isBehaviour()) out.push_back(c.get());
    for (auto& k : g.children()) NoteBehaviours(*k, out);
}
}  // namespace

void Scene::BumpStructure() {
    structureVersion_ = ++lastVersion_;
    log_.whole = true;
    log_.added.clear();
    log_.removed.clear();
}

void Scene::RestartChangeLog() {
    log_.since = structureVersion_;
    log_.whole = false;
    log_.added.clear();
    log_.removed.clear();
}

// The version moves on even when the log is already whole. The limit is tested before adding, so
// with single entries the 257th change marks the log whole.
void Scene::Log(Object* added) {
    structureVersion_ = ++lastVersion_;
    if (log_.whole) return;
    if (log_.added.size() + log_.removed.size() >= kMaxLoggedChanges) {
        BumpStructure();
        return;
    }
    if (added) log_.added.emplace_back(added);
}

void Scene::NoteAdded(GameObject* subtree) { Log(subtree); }

void Scene::NoteAdded(Component* component) {
    if (component->isBehaviour()) {
        Log(component);
    } else {
        NoteUnlisted();
    }
}

void Scene::NoteRemoved(GameObject* subtree) {
    Log(nullptr);
    // Tested after Log, which may just have marked the log whole. One large subtree can carry the
    // lists past the limit; the next change then gives up.
    if (!log_.whole) NoteBehaviours(*subtree, log_.removed);
}

void Scene::NoteRemoved(Component* component) {
    Log(nullptr);
    if (!log_.whole && component->isBehaviour()) log_.removed.push_back(component);
}

Scene::~Scene() { Clear(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        if (r->IsAlive()) out.push_back(r.get());
    return out;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->IsAlive() && r->name == name) return r.get();
    return nullptr;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject* go = object.get();
    go->parent_ = nullptr;
    go->transform_->MarkWorldDirty();
    go->SetSceneRecursive(this);
    roots_.push_back(std::move(object));
    NoteAdded(go);
    go->RefreshActivation();
    return go;
}

void Scene::AddRoots(std::vector<std::unique_ptr<GameObject>> objects) {
    std::vector<GameObject*> added;
    for (auto& object : objects) {
        GameObject* go = object.get();
        go->parent_ = nullptr;
        go->transform_->MarkWorldDirty();
        go->SetSceneRecursive(this);
        roots_.push_back(std::move(object));
        added.push_back(go);
    }
    BumpStructure();
    for (GameObject* go : added)
        if (go->activeSelf_ && !go->activeInHierarchy_) go->MarkActiveSubtree();
    // Checked again here, as a hook of an earlier root may have destroyed or switched off this
    // one.
    for (GameObject* go : added)
        if (go->IsAlive() && go->activeInHierarchy_) go->DeliverActivation();
}

namespace {
void Walk(GameObject& g, const std::function<void(GameObject&)>& fn, bool includeInactive) {
    if (!g.IsAlive() || (!includeInactive && !g.activeInHierarchy())) return;
    fn(g);
    const auto& kids = g.children();
    // Goes by index and rereads the size, since fn may add children, which could invalidate an
    // iterator.
    for (size_t i = 0; i < kids.size(); ++i) Walk(*kids[i], fn, includeInactive);
}
}  // namespace

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    for (size_t i = 0; i < roots_.size(); ++i) Walk(*roots_[i], fn, includeInactive);
}

void Scene::Clear() {
    // The last root is looked up afresh each turn, as hooks may change the list. A destroyed root
    // that is still in place is no longer alive, so the next turn pops it.
    while (!roots_.empty()) {
        GameObject* go = roots_.back().get();
        if (go->IsAlive()) {
            GameObject::DestroyObject(go);
        } else {
            roots_.pop_back();
        }
    }
    BumpStructure();
}

}  // namespace engine
