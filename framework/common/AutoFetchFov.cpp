// One-time copy of the parent camera's field of view.
#include "framework/common/AutoFetchFov.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"

namespace Kelvo::Common {

void AutoFetchFov::Start() {
    auto* own = GetComponent<engine::Camera>();
    engine::GameObject* parent = gameObject()->parent();
    auto* source = parent ? parent->GetComponent<engine::Camera>() : nullptr;
    if (own && source) {
        own->fieldOfView = source->fieldOfView;
    } else {
        engine::Log::Warning("AutoFetchFov on '" + gameObject()->name +
                             "' needs a camera on its object and on its parent");
    }
    engine::Object::Destroy(this);
}

}  // namespace Kelvo::Common

ENGINE_REGISTER_COMPONENT_AS(Kelvo::Common::AutoFetchFov, AutoFetchFov)
