// WaypointsArea: one area of pedestrian paths, a scene object that the waypoints manager lists.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Fields;
}

class WaypointsPath;

class WaypointsArea : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<WaypointsArea>& f);

    std::vector<engine::Ref<WaypointsPath>> paths;
};
