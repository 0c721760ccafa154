// ITriggerHandler: implemented by behaviours that want to hear of colliders entering and leaving
// the trigger volumes of their object (or of their object entering another's volume).
#pragma once

namespace engine {

class Collider;

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    // `other` is the collider on the other side of the overlap.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

}  // namespace engine
