/*
 * Gives each object an id and a shared handle, and routes destruction. The handle's pointer
 * doubles as the alive flag, so both destroy calls ignore null and already destroyed objects; the
 * delayed one is scheduled with Engine, the immediate one goes to GameObject by runtime type.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : handle_(std::make_shared<ObjectHandle>()), id_(g_nextInstanceId++) {
    handle_->object = this;
}

Object::~Object() { handle_->object = nullptr; }

void Object::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    Engine::ScheduleDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        GameObject::DestroyObject(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        GameObject::DestroyComponent(c);
    }
}

}  // namespace engine
