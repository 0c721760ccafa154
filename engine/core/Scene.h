// Scene: the root objects of one loaded scene, and the searches the game runs over it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    // First root object of this name, or null.
    GameObject* FindRoot(std::string_view name) const;

    // Takes ownership; the object and its subtree go live (creation and enable hooks run).
    GameObject* AddRoot(std::unique_ptr<GameObject> object);
    // Takes several roots at once (a scene load): all are in place and active before the
    // first creation hook runs.
    void AddRoots(std::vector<std::unique_ptr<GameObject>> objects);

    // Depth-first walk over every live object; `includeInactive` false skips inactive subtrees.
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const;

    // Destroys every object (disable and destroy hooks run).
    void Clear();

    // Changes when objects are added, removed, moved or reordered; update lists rebuild on it.
    uint64_t structureVersion() const { return structureVersion_; }
    void BumpStructure() { structureVersion_ = ++lastVersion_; }
    // Changes whenever any scene's structure changes (or a scene is made).
    static uint64_t anyStructureVersion() { return lastVersion_; }

private:
    friend class GameObject;
    friend class Transform;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // Versions are unique across scenes, so a new scene never matches an old list.
    static inline uint64_t lastVersion_ = 0;
    uint64_t structureVersion_ = ++lastVersion_;
};

// Scene-wide searches over the active scene. "Active" means the object is active in the
// hierarchy; a disabled component on an active object is still found.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
int CountObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/SceneManager.h"

namespace engine {

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    if (Scene* s = SceneManager::GetActiveScene())
        for (GameObject* root : s->GetRootGameObjects()) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    if (Scene* s = SceneManager::GetActiveScene())
        for (GameObject* root : s->GetRootGameObjects())
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
int CountObjectsOfType(bool includeInactive) {
    return static_cast<int>(FindObjectsOfType<T>(includeInactive).size());
}

}  // namespace engine
