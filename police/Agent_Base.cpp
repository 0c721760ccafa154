// Agent_Base: the navigation agent taken on creation and the speed setter.
#include "police/Agent_Base.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/nav/NavMeshAgent.h"
#include "police/WaypointsPath.h"

// Publishes the shared fields by name and keeps the stored travel speed and the navigation agent's
// own speed in step.
void Agent_Base::Reflect(engine::Fields<Agent_Base>& f) {
    f("Name", &Agent_Base::Name);
    f("Icon", &Agent_Base::Icon).Names(engine::AssetKind::Sprite);
    f("path", &Agent_Base::path);
    f("speed", &Agent_Base::speed);
    f("destinations", &Agent_Base::destinations);
    f("state", &Agent_Base::state);
}

void Agent_Base::Speed(float value) {
    speed = value;
    // Without an agent, as before Awake has run, only the stored value changes.
    if (agent) agent->speed = value;
}

void Agent_Base::Awake() {
    agent = gameObject()->GetComponent<engine::NavMeshAgent>();
}
