// NullRenderer: counts the cameras and draws nothing.
#include "engine/render/NullRenderer.h"

#include "engine/render/Camera.h"

namespace engine {

void NullRenderer::RenderFrame() {
    stats_ = {};
    stats_.cameras = static_cast<int>(Camera::allCameras().size());
}

}  // namespace engine
