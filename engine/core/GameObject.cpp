/*
 * Builds and tears down the object tree and turns each change of parent, active flag or lifetime
 * into component hooks. Attaching, adopting and SetActive all first update links and flags and
 * then call RefreshActivation, which compares the wanted state with activeInHierarchy_ and walks
 * the subtree when they differ. Hooks can re-enter this code, so flags such as awoken_ and
 * enableDelivered_ change before the hook they guard, and state is tested again afterwards.
 * Destruction runs hooks, marks handles dead, unlinks the object and passes its memory to
 * Engine::Bury.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// The Transform skips AttachComponent and takes slot 0, so its hooks come first on activation.
// transform_ is a plain pointer to what components_ owns.
GameObject::GameObject(std::string n) : name(std::move(n)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

// The returned pointer does not own the object. Under a parent that belongs to no scene, the new
// object has no scene either and stays inactive.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto owned = CreateDetached(std::move(name));
    GameObject* go = owned.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        go->parent_ = p;
        go->transform_->MarkWorldDirty();
        go->scene_ = p->scene_;
        p->children_.push_back(std::move(owned));
        if (go->scene_) go->scene_->NoteAdded(go);
        Engine::NotifyHierarchyChanged(go);
        go->RefreshActivation();
    } else {
        SceneManager::GetActiveScene()->AddRoot(std::move(owned));
    }
    return go;
}

// Under an inactive parent only the flag changes: RefreshActivation finds the effective state
// unchanged and runs no hook.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    Engine::NotifyHierarchyChanged(this);
    RefreshActivation();
}

// On an active object Awake and OnEnable run before this returns; on an inactive one they wait for
// DeliverActivation.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (scene_) scene_->NoteAdded(c);
    Engine::NotifyHierarchyChanged(this);
    if (activeInHierarchy_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed or disabled the component, switched the object off, or switched
        // it off and on again, in which case OnEnable has already been delivered.
        if (c->IsAlive() && c->enabled_ && activeInHierarchy_ && !c->enableDelivered_)
            DeliverEnable(c);
    }
    return c;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = transform_;
    replacement->gameObject_ = this;
    replacement->SetLocalPosition(old->localPosition());
    replacement->SetLocalRotation(old->localRotation());
    replacement->SetLocalScale(old->localScale());
    // The replacement inherits the lifecycle flags, so it gets no second Awake or OnEnable, while
    // a later teardown still gives it OnDisable and OnDestroy if the old one was due them.
    replacement->awoken_ = old->awoken_;
    replacement->enableDelivered_ = old->enableDelivered_;
    transform_ = replacement.get();
    // The children's world values were made under the old transform.
    transform_->MarkWorldDirty();
    for (auto& ch : children_) ch->transform_->MarkWorldDirty();
    for (auto& c : components_)
        if (c.get() == old) {
            // References to the old transform read null from here on.
            Engine::Bury(std::move(c));
            c = std::move(replacement);
            break;
        }
    if (scene_) scene_->NoteUnlisted();
    Engine::NotifyHierarchyChanged(this);
    return transform_;
}

void GameObject::DeliverEnable(Component* c) {
    c->enableDelivered_ = true;
    c->OnEnable();
    // startQueued_ keeps a behaviour that is switched off and on before its Start from being
    // queued twice. OnEnable may also have destroyed it.
    if (c->isBehaviour_ && !c->started_ && !c->startQueued_ && c->IsAlive()) {
        c->startQueued_ = true;
        Engine::QueueStart(c);
    }
}

void GameObject::DeliverDisable(Component* c) {
    // Cleared first, so a deactivation or destruction begun inside OnDisable does not deliver it
    // again.
    c->enableDelivered_ = false;
    c->OnDisable();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

// An object is on when its own flag is set, it has a scene and its parent is on. If A is switched
// off, its child B computes false through A even though B's own flag stays true; a child that was
// already off returns at once and its subtree is skipped.
void GameObject::RefreshActivation() {
    bool now = activeSelf_ && scene_ && IsAlive() && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    if (now) {
        // The whole subtree that turns on is active before any hook runs, so a creation hook
        // finds the components of its children.
        MarkActiveSubtree();
        DeliverActivation();
    } else {
        // Must be cleared before the children are visited, since each child reads its parent's
        // value.
        activeInHierarchy_ = false;
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->IsAlive()) continue;
            if (c->enableDelivered_) DeliverDisable(c);
            // Coroutines stop even on a behaviour that was disabled and so gets no OnDisable.
            if (c->isBehaviour_) static_cast<Behaviour*>(c)->StopAllCoroutines();
        }
        for (size_t i = 0; i < children_.size(); ++i)
            if (children_[i]->IsAlive()) children_[i]->RefreshActivation();
    }
}

void GameObject::MarkActiveSubtree() {
    activeInHierarchy_ = true;
    for (auto& ch : children_)
        if (ch->IsAlive() && ch->activeSelf_ && ch->scene_ && !ch->activeInHierarchy_)
            ch->MarkActiveSubtree();
}

// Each component gets Awake and then OnEnable before the next one is touched, and an object's own
// components come before its children. A hook that switches the object off ends both loops.
void GameObject::DeliverActivation() {
    // Components and children may be added by the hooks; walk by index.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->IsAlive() && c->enabled_ && activeInHierarchy_ && !c->enableDelivered_)
            DeliverEnable(c);
    }
    // A hook may remove or move children; those still here and on get their hooks once.
    std::vector<GameObject*> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.push_back(ch.get());
    for (GameObject* ch : kids) {
        if (!activeInHierarchy_) break;
        if (ch->IsAlive() && ch->parent_ == this && ch->activeInHierarchy_) ch->DeliverActivation();
    }
}

// Only components that were awoken get OnDestroy, so an object that was never active is destroyed
// without it.
void GameObject::RunDestroyHooks() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsAlive() && c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->IsAlive()) children_[i]->RunDestroyHooks();
}

// Kept apart from RunDestroyHooks so that every OnDestroy in the subtree runs before this pass
// marks any handle dead.
void GameObject::MarkSubtreeDestroyed() {
    for (auto& c : components_)
        if (c->IsAlive()) {
            Engine::NotifyDestroyed(c.get());
            c->MarkDestroyed();
        }
    for (auto& ch : children_)
        if (ch->IsAlive()) ch->MarkSubtreeDestroyed();
    Engine::NotifyDestroyed(this);
    MarkDestroyed();
}

void GameObject::DestroyObject(GameObject* go) {
    // destroying_ stops a second entry when a hook destroys the same object again while it is
    // still alive.
    if (!go || !go->IsAlive() || go->destroying_) return;
    go->destroying_ = true;
    Engine::NotifyHierarchyChanged(go);
    // Disable hooks first (as a deactivation would), then destruction hooks, then the handles.
    bool wasActive = go->activeSelf_;
    // Forcing the flag off makes RefreshActivation take its deactivation path; the old value is
    // then restored, so activeSelf() still reports what was set.
    go->activeSelf_ = false;
    go->RefreshActivation();
    go->activeSelf_ = wasActive;
    go->RunDestroyHooks();
    go->MarkSubtreeDestroyed();

    // Scene and parent are read only after the hooks, which may have moved the object. With
    // neither, nothing is taken and the memory stays with whoever holds the detached object.
    Scene* scene = go->scene_;
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == go; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    };
    if (go->parent_) {
        take(go->parent_->children_);
        // It keeps its parent, whose changes no longer reach it.
        go->transform_->Untrack();
    } else if (scene) {
        take(scene->roots_);
    }
    if (scene) scene->NoteRemoved(go);
    // Burying instead of deleting matters because one of this object's own hooks may be the
    // caller, still on the stack.
    if (owned) Engine::Bury(std::move(owned));
}

void GameObject::DestroyComponent(Component* c) {
    if (!c || !c->IsAlive()) return;
    GameObject* go = c->gameObject_;
    if (c == go->transform_) {
        Log::Error(fmt::format("Can't destroy the Transform of '{}'; destroy the object instead",
                               go->name));
        return;
    }
    Engine::NotifyHierarchyChanged(go);
    if (c->enableDelivered_) go->DeliverDisable(c);
    if (c->isBehaviour_) static_cast<Behaviour*>(c)->StopAllCoroutines();
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    // OnDisable or OnDestroy may have destroyed this same component. That inner call found the
    // flags already cleared and finished the removal, so the outer one stops here.
    if (!c->IsAlive()) return;
    Engine::NotifyDestroyed(c);
    c->MarkDestroyed();
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        Engine::Bury(std::move(*it));
        list.erase(it);
    }
    if (go->scene_) go->scene_->NoteRemoved(c);
}

// Built from the leaf upwards: for C under B under A the string grows "/C", "/B/C", "/A/B/C".
std::string GameObject::Path() const {
    std::string path;
    for (const GameObject* g = this; g; g = g->parent_) path = "/" + g->name + path;
    return path;
}

// A text with a slash is a path from a root: "/A/B/C" looks for a root "A" and then "B/C" below
// it, and tries the next root named "A" if that fails. Without a slash the name matches at any
// depth and the first object visited wins.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view p = nameOrPath;
        if (!p.empty() && p.front() == '/') p.remove_prefix(1);
        size_t slash = p.find('/');
        std::string_view rootName = p.substr(0, slash);
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name != rootName || !root->activeInHierarchy()) continue;
            if (slash == std::string_view::npos) return root;
            Transform* t = root->transform()->Find(p.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    scene->ForEachObject(
        [&](GameObject& g) {
            if (!found && g.name == nameOrPath) found = &g;
        },
        false);
    return found;
}

// Gathers every match before taking the first, so it costs as much as the full search.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (Scene* scene = SceneManager::GetActiveScene())
        scene->ForEachObject(
            [&](GameObject& g) {
                if (g.tag == tag) out.push_back(&g);
            },
            false);
    return out;
}

}  // namespace engine

namespace engine {

// Needs a non-null child. The scene is passed down the whole subtree before RefreshActivation,
// which keeps objects without a scene inactive. Under an active parent the subtree's hooks run
// inside this call.
GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject* c = child.get();
    c->parent_ = this;
    c->transform_->MarkWorldDirty();
    c->SetSceneRecursive(scene_);
    children_.push_back(std::move(child));
    if (scene_) scene_->NoteAdded(c);
    Engine::NotifyHierarchyChanged(c);
    c->RefreshActivation();
    return c;
}

}  // namespace engine
