// StationManager: the start-up's entry point.
#include "world/StationManager.h"

#include "engine/core/Reflect.h"

void StationManager::Init() {}
