/*
 * Answers a component's queries through its owning object and turns changes of the enabled flag
 * into lifecycle hooks, run only while that object is active in the hierarchy.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// The component must be attached: unlike in transform(), gameObject_ is not checked for null.
const std::string& Component::name() const { return gameObject_->name; }

const std::string& Component::tag() const { return gameObject_->tag; }

bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool on) {
    if (!CanDisable() || enabled_ == on || !IsAlive()) return;
    enabled_ = on;
    Engine::NotifyHierarchyChanged(gameObject_);
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (on) {
        // Enabled by another hook while its object is still waking: creation comes first.
        if (!awoken_) {
            // Set first, so a SetEnabled call made inside Awake cannot run it twice.
            awoken_ = true;
            Awake();
            // Awake may have destroyed, disabled or deactivated this, so the state is checked
            // again before OnEnable.
            if (!IsAlive() || !enabled_ || !gameObject_->activeInHierarchy()) return;
        }
        if (!enableDelivered_) gameObject_->DeliverEnable(this);
    } else if (enableDelivered_) {
        gameObject_->DeliverDisable(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && IsAlive();
}

std::string Component::TypeName() const {
    // typeid(*this) gives the object's most derived class, not Component.
    if (const ComponentType* t = ComponentRegistry::FindByType(typeid(*this))) return t->name;
    return DemangledName(typeid(*this));
}

}  // namespace engine
