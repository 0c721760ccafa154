// Agent_Base: what police cars, criminals and pedestrians share: a display name and icon, the
// waypoint path a pedestrian walks, a travel speed, the navigation agent on the same object and
// the agent's state.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"
#include "police/VehicleState.h"

namespace engine {
template <class T>
class Fields;
}  // namespace engine

class WaypointsPath;

class Agent_Base : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<Agent_Base>& f);

    std::string Name;
    std::string Icon;  // sprite name
    engine::Ref<WaypointsPath> path;
    float speed = 5;
    engine::Ref<engine::NavMeshAgent> agent;
    std::vector<engine::Vector3> destinations;
    VehicleState state = VehicleState::Idle;

    engine::NavMeshAgent* Agent() const { return agent.get(); }
    // Stores the speed and gives it to the navigation agent at once.
    void Speed(float value);

protected:
    void Awake() override;
};
