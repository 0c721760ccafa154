// Registration of a world-space UI node at start.
#include "framework/common/WorldUILookAtCamera.h"

#include "framework/common/TagLayer.h"
#include "framework/common/Tools.h"
#include "framework/common/UILookCameraManager.h"

namespace Kelvo::Common {

void WorldUILookAtCamera::Start() {
    UILookCameraManager::Instance()->AddUIToList(transform(), isUnScale);
    Tools::ChangeLayer(transform(), TagLayer::layer_UI_3D());
    // Comes last because both calls above use transform(). The argument is this component, not its
    // game object, so the node stays in the scene with its new layer.
    engine::Object::Destroy(this);
}

}  // namespace Kelvo::Common

ENGINE_REGISTER_COMPONENT_AS(Kelvo::Common::WorldUILookAtCamera, WorldUILookAtCamera)
