// AreaUnlockSystem: registration only.
#include "world/AreaUnlockSystem.h"

#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(AreaUnlockSystem)
