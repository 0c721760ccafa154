// WaypointsManager: its design-time fields.
#include "police/WaypointsManager.h"

#include "police/WaypointsArea.h"

// Binds the areas and the guide root to their field names and adds no other logic.
void WaypointsManager::Reflect(engine::Fields<WaypointsManager>& f) {
    f("areas", &WaypointsManager::areas);
    f("Waypoints_Guide", &WaypointsManager::Waypoints_Guide);
}

ENGINE_REGISTER_COMPONENT(WaypointsManager)
