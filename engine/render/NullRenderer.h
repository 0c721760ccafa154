// NullRenderer: the headless renderer. It draws nothing and builds no canvas draw lists (the UI
// still lays itself out every frame in the render stage); a headless screenshot draws with
// OpenGL in an offscreen window instead.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    bool IsNull() const override { return true; }
    void RenderFrame() override;
    bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
};

}  // namespace engine
