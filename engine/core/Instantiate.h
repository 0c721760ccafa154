// Instantiate: copies a live object or a template tree, with every registered component and
// field; references into the copied subtree point at the copies. Active copies run their
// creation and enable hooks at once.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"

namespace engine {

// The copy keeps the original's local transform, under `parent` (or at the scene root).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// Copies the component's object under `parent` (or at the scene root) and returns the copy of
// that component; null when the component was not copied or did not survive going live.
Component* InstantiateComponent(const Component* original, Transform* parent = nullptr);

template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>);
    return dynamic_cast<T*>(InstantiateComponent(original, parent));
}

// A detached copy (no lifecycle hooks run) for building trees before they go live.
std::unique_ptr<GameObject> CloneDetached(const GameObject* original);

}  // namespace engine
