// AreaManager: field description and registration.
#include "world/AreaManager.h"

void AreaManager::Reflect(engine::Fields<AreaManager>& f) {
    f("areaRoot", &AreaManager::areaRoot);
    f("areaRootName", &AreaManager::areaRootName);
}

ENGINE_REGISTER_COMPONENT(AreaManager)
