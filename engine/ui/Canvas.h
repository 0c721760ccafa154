// Canvas: the root of a UI tree. Screen-space canvases cover the screen (scaled by their
// CanvasScaler): an overlay's world space is screen pixels, a camera canvas stands
// planeDistance in front of its camera (worldCamera, else the main camera; an overlay with
// neither), facing it, each point over the pixel it is drawn on. A world-space canvas is a
// rectangle placed in the world by its transform.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
class Fields;
class Camera;
class RectTransform;

class Canvas : public Behaviour {
public:
    static void Reflect(Fields<Canvas>& f);

    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode);

    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;

    // Canvas units to screen pixels (screen-space canvases; 1 in world space).
    float scaleFactor() const { return scaleFactor_; }
    RectTransform* rectTransform() const;
    // False for a canvas nested in another: it is drawn as part of its root canvas.
    bool isRootCanvas() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    friend class UiSystemWalker;
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    float scaleFactor_ = 1;
    // Filled by the layout pass: graphics in drawing order with their canvas-space geometry.
    std::vector<UiDrawItem> items_;
    DrawList2D drawList_;
    int depthBase_ = 0;
    // Something under the canvas changed since its last layout (see UiSystem::MarkLayoutDirty).
    bool layoutDirty_ = true;
};

}  // namespace engine
