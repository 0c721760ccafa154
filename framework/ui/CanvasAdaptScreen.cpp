// Canvas match chosen from the reference and screen aspects.
#include "framework/ui/CanvasAdaptScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/common/Tools.h"

namespace Kelvo::UI {

// Sets the match of the CanvasScaler on the same object from its reference resolution and the
// screen size read at that moment. This happens in Awake only, so the component does not follow a
// later resize; without a scaler it warns and changes nothing.
void CanvasAdaptScreen::Awake() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) {
        engine::Log::Warning("CanvasAdaptScreen on '" + gameObject()->name +
                             "' has no CanvasScaler");
        return;
    }
    scaler->matchWidthOrHeight =
        Common::Tools::MatchForScreen(scaler->referenceResolution, engine::Camera::ScreenSize());
}

}  // namespace Kelvo::UI

ENGINE_REGISTER_COMPONENT_AS(Kelvo::UI::CanvasAdaptScreen, CanvasAdaptScreen)
