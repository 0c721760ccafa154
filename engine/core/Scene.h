// Scene: the root objects of one loaded scene, and the searches the game runs over it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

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
    // A change of any kind; the change log below gives up until it is started again.
    void BumpStructure();
    // The changes the log follows: a subtree added as the last child of an object or as the last
    // root, a component added to an object of this scene, an object's subtree or a component
    // taken out (its behaviours are noted at once, before their memory can go), and a change
    // that leaves the behaviours as they were (a transform replaced, a plain component).
    void NoteAdded(GameObject* subtree);
    void NoteAdded(Component* component);
    void NoteRemoved(GameObject* subtree);
    void NoteRemoved(Component* component);
    void NoteUnlisted() { structureVersion_ = ++lastVersion_; }

    // The changes since the log was started, in order, so that a list of the scene's behaviours
    // in depth-first order can be patched in place of made anew; `whole` when a change was not
    // of a kind it follows (or there were too many).
    struct ChangeLog {
        uint64_t since = 0;  // the structure version at the start
        bool whole = true;
        std::vector<Ref<Object>> added;  // game objects (whole subtrees) and components
        std::vector<const Object*> removed;  // behaviours; never read, only compared
    };
    const ChangeLog& changeLog() const { return log_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    void RestartChangeLog();
    // Changes whenever any scene's structure changes (or a scene is made).
    static uint64_t anyStructureVersion() { return lastVersion_; }

private:
    friend class GameObject;
    friend class Transform;
    void Log(Object* added);
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // Versions are unique across scenes, so a new scene never matches an old list.
    static inline uint64_t lastVersion_ = 0;
    uint64_t structureVersion_ = ++lastVersion_;
    ChangeLog log_;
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
