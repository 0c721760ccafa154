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

// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>);
    const GameObject* src = original->gameObject();
    int index = 0;
    for (auto& c : src->components()) {
        if (c.get() == original) break;
        ++index;
    }
    GameObject* copy = Instantiate(src, parent);
    return copy ? dynamic_cast<T*>(copy->components()[index].get()) : nullptr;
}

// A detached copy (no lifecycle hooks run) for building trees before they go live.
std::unique_ptr<GameObject> CloneDetached(const GameObject* original);

}  // namespace engine
