// DoorTrigger: one side's trigger volume of a Door. It counts the characters (objects carrying
// a RoleEntity) inside the volume and tells its door whenever the count changes; any other
// collider (a police car, a pedestrian) is ignored.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Sequence.h"
#include "engine/physics/ITriggerHandler.h"

class Door;

class DoorTrigger : public engine::Behaviour, public engine::ITriggerHandler {
public:
    static void Reflect(engine::Fields<DoorTrigger>&) {}

    // Binds the trigger to its door and clears the count.
    void Init(Door* door);
    // Recounts the characters inside: the collider goes off for two frames and back on, and
    // the door is refreshed if the count came out different.
    void Clear();
    int TriggerCount() const { return _triggerCount; }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    engine::Sequence Recount();

    int _triggerCount = 0;
    engine::Ref<Door> _door;
};
