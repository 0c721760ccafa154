// Registration of the base numbers' scene object.
#include "state/DataConfig.h"

#include "engine/core/Reflect.h"

ENGINE_REGISTER_COMPONENT(DataConfig)
