// DoorTrigger: counting the characters in a door's volume.
#include "world/DoorTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "world/Door.h"

namespace {

// Characters are the objects that carry the component registered as "RoleEntity" (on the
// collider's object or above it, where a character's model holds its collider).
bool IsCharacter(const engine::Collider* other) {
    for (engine::Transform* t = other ? other->transform() : nullptr; t; t = t->parent())
        for (auto* c : t->gameObject()->GetComponents<engine::Component>())
            if (c->TypeName() == "RoleEntity") return true;
    return false;
}

}  // namespace

void DoorTrigger::Init(Door* door) {
    _door = door;
    _triggerCount = 0;
}

void DoorTrigger::Clear() {
    StartCoroutine(Recount());
}

void DoorTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!IsCharacter(other)) return;
    _triggerCount += 1;
    if (_door) _door->RefreshStatus();
}

void DoorTrigger::OnTriggerExit(engine::Collider* other) {
    if (!IsCharacter(other)) return;
    // A character that was inside when the door was enabled (and the count cleared) leaves
    // without having been counted: the count never goes below zero.
    if (_triggerCount > 0) _triggerCount -= 1;
    if (_door) _door->RefreshStatus();
}

engine::Sequence DoorTrigger::Recount() {
    auto* own = GetComponent<engine::Collider>();
    if (!own) co_return;
    engine::Ref<engine::Collider> collider = own;
    own->SetEnabled(false);
    const int before = _triggerCount;
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    _triggerCount = 0;
    if (collider) collider->SetEnabled(true);
    co_await engine::NextFrame{};
    if (_triggerCount != before && _door) _door->RefreshStatus();
}

ENGINE_REGISTER_COMPONENT(DoorTrigger)
