// HideWaypointMesh: hides the waypoint markers of its subtree in play. The objects stay active,
// so the waypoints can still be found.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class Fields;
}

class HideWaypointMesh : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<HideWaypointMesh>&) {}

protected:
    void Awake() override;
};
