// SingletonMono<T>: base of the components the game expects once per scene (managers, feature
// controllers, the HUD views). Instance finds the registered component, else searches the
// scene, else creates an object named after the class that carries a new one.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Reflect.h"

namespace Kelvo::Common {

// The class name without its namespace, as the singleton's object and messages use it.
std::string ShortClassName(const std::type_info& type);

template <class T>
class SingletonMono : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* live = instance.get()) return live;
        auto found = engine::FindObjectsOfType<T>();
        instance = found.empty() ? nullptr : found.front();
        if (found.size() >= 2) {
            engine::Log::Error("场景中存在的单例数量 >1 :" + ShortClassName(typeid(*instance.get())));
        } else if (!instance) {
            engine::GameObject* go = engine::GameObject::Create(ShortClassName(typeid(T)));
            T* made = go->AddComponent<T>();
            if (!instance) instance = made;  // its creation hook normally registers it
        }
        return instance.get();
    }

    static bool IsInitialized() { return static_cast<bool>(instance); }

    static void Create() { Instance(); }

protected:
    void Awake() override { instance = gameObject()->template GetComponent<T>(); }

    void OnDestroy() override {
        T* live = instance.get();
        if (live && live->gameObject() == gameObject()) instance = nullptr;
    }

private:
    static inline engine::Ref<T> instance;
};

}  // namespace Kelvo::Common
