// NullRenderer: the headless renderer; draws nothing but collects the canvases each frame so
// that the UI lays itself out as it would on screen.
#pragma once

#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    bool IsNull() const override { return true; }
    void RenderFrame() override;
    bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }

private:
    std::vector<CanvasDraw> canvases_;
};

}  // namespace engine
