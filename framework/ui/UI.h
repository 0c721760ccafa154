// The root of the framework's UI: one screen canvas, the camera that draws it when some content
// needs a camera, and one node per Layer under the canvas. The scene owns every object; these
// fields only refer to them.
#pragma once

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/Layer.h"

namespace Kelvo::UI {

class UI {
public:
    UI() = delete;

    static engine::GameObject* Container() { return nodeUICanvas.get(); }
    static engine::Canvas* Canvas() { return uiCanvas.get(); }
    static engine::Camera* UICamera() { return uiCamera.get(); }
    // The node of a layer; null before Init.
    static engine::Transform* LayerNode(Layer layer);

    // The root object, which must carry a Canvas (naming its camera for camera mode) and a
    // CanvasScaler. Init reads it.
    static void SetContainer(engine::GameObject* root) { nodeUICanvas = root; }

    // Sets the root up: names it, adds the panel manager, takes its canvas and camera, stacks
    // the camera on the base camera, fits the scaler to the screen and makes the layer nodes.
    static void Init();
    // Puts the UI camera at the end of the first base camera's overlay stack, once.
    static void AddToBaseCamera();
    // Camera mode while any Symbol_UsingUICamera is enabled, overlay mode otherwise. Before
    // Init there is no canvas and it does nothing.
    static void RefreshCanvasRenderMode();
    // The point of the canvas plane under worldPos as the main camera sees it; (0, 0, 0) when
    // the ray misses the plane.
    static engine::Vector3 WorldPosConvertToScreenPos(engine::Vector3 worldPos);

private:
    friend struct UITestPeer;

    static void AdaptScreen();
    static void LayerInit();
    static engine::Transform* CreateNewLayerNode(Layer layer);
    static void AddToLayer(Layer layer, engine::GameObject* uiObj);
    static void AddToLayer(Layer layer, engine::GameObject* uiObj, int index);

    static inline engine::Ref<engine::GameObject> nodeUICanvas;
    static inline engine::Ref<engine::Canvas> uiCanvas;
    static inline engine::Ref<engine::Camera> uiCamera;
    static inline std::map<Layer, engine::Ref<engine::Transform>> LayerDic;
};

}  // namespace Kelvo::UI
