// Self-removing objects (effects, pop-ups placed in a scene).
#include "framework/common/AutoDestroy.h"

#include "engine/core/GameObject.h"

namespace Kelvo::Common {

void AutoDestroy::Start() {
    engine::Object::Destroy(gameObject(), time);
}

}  // namespace Kelvo::Common

ENGINE_REGISTER_COMPONENT_AS(Kelvo::Common::AutoDestroy, AutoDestroy)
