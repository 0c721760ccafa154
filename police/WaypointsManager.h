// WaypointsManager: the pedestrians' waypoint areas and the root of the thieves' guide route
// (its first child is the first criminal's spawn point; its mesh-rendered descendants are the
// route's waypoints in hierarchy order).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/common/SingletonMono.h"

class WaypointsArea;

class WaypointsManager : public Kelvo::Common::SingletonMono<WaypointsManager> {
public:
    static void Reflect(engine::Fields<WaypointsManager>& f);

    std::vector<engine::Ref<WaypointsArea>> areas;
    engine::Ref<engine::GameObject> Waypoints_Guide;
};
