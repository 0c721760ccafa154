#include "engine/core/Scene.h"

namespace engine {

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
    BumpStructure();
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
    for (GameObject* go : added)
        if (go->IsAlive() && go->activeInHierarchy_) go->DeliverActivation();
}

namespace {
void Walk(GameObject& g, const std::function<void(GameObject&)>& fn, bool includeInactive) {
    if (!g.IsAlive() || (!includeInactive && !g.activeInHierarchy())) return;
    fn(g);
    const auto& kids = g.children();
    for (size_t i = 0; i < kids.size(); ++i) Walk(*kids[i], fn, includeInactive);
}
}  // namespace

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    for (size_t i = 0; i < roots_.size(); ++i) Walk(*roots_[i], fn, includeInactive);
}

void Scene::Clear() {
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
