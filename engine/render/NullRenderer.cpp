// NullRenderer: the canvas walk without drawing.
#include "engine/render/NullRenderer.h"

#include "engine/render/Camera.h"

namespace engine {

void NullRenderer::RenderFrame() {
    stats_ = {};
    stats_.cameras = static_cast<int>(Camera::allCameras().size());
    canvases_.clear();
    Vector2Int screen = Camera::ScreenSize();
    if (const CanvasSource& source = GetCanvasSource()) source(screen.x, screen.y, canvases_);
    stats_.canvases = static_cast<int>(canvases_.size());
}

}  // namespace engine
