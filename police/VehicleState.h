// VehicleState: the state of a police-mode agent (police cars, criminals, pedestrians).
#pragma once

enum class VehicleState {
    Idle = 0,       // police without a chase (waiting, or during an arrest)
    Chasing = 1,    // police driving after its target
    Intercept = 2,  // police driving to its navigation destination, arresting on arrival
    Escaping = 3,   // pedestrians, once they walk
    Arrested = 4,
    Sleeping = 5,  // police asleep after an arrest until woken by a tap
};
