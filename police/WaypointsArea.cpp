// WaypointsArea: its list of paths.
#include "police/WaypointsArea.h"

#include "engine/core/Reflect.h"
#include "police/WaypointsPath.h"

// Binds the path list to its field name; the area has no logic of its own.
void WaypointsArea::Reflect(engine::Fields<WaypointsArea>& f) {
    f("paths", &WaypointsArea::paths);
}

ENGINE_REGISTER_COMPONENT(WaypointsArea)
