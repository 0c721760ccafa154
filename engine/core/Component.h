// Component: a piece of behaviour or data attached to a game object, with the lifecycle hooks
// that the engine calls (creation, enable, disable, destruction).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Enabled flag; components that cannot be switched off (Transform) ignore it.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // A Behaviour (a component with updates and coroutines); cheaper than a dynamic_cast.
    bool isBehaviour() const { return isBehaviour_; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // The registered type name (what scene files call the component), or the demangled class
    // name when the type is not registered.
    std::string TypeName() const;

protected:
    Component() = default;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Whether SetEnabled(false) may switch the component off.
    virtual bool CanDisable() const { return true; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool isBehaviour_ = false;
    bool startQueued_ = false;

    friend class Behaviour;
};

}  // namespace engine
