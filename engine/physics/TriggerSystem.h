// TriggerSystem: once per frame (the Triggers stage) finds which colliders overlap trigger
// volumes and calls ITriggerHandler::OnTriggerEnter / OnTriggerExit on the active, enabled
// components of both objects, once per overlap. A collider that is switched off or whose object
// is deactivated reports its exits at the next step; one destroyed during a frame reports them
// as it is destroyed, while it can still be read (a scene unloading reports nothing).
// Colliders of one object, or of an object and its descendants, never trigger each other: they
// make up one body.
#pragma once

namespace engine {

class Collider;

class TriggerSystem {
public:
    static void Step();
    static void OnColliderDisabled(Collider* collider);
    static void OnColliderDestroyed(Collider* collider);
    // The collider's memory is about to go: it leaves the broadphase.
    static void OnColliderGone(Collider* collider);
    // How many overlaps are being tracked.
    static int overlapCount();
    // Forgets every overlap without reporting exits.
    static void Reset();
};

}  // namespace engine
