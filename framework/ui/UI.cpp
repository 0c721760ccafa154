// UI root set-up, camera stacking and the overlay/camera render-mode switch.
#include "framework/ui/UI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/Tools.h"
#include "framework/ui/Symbol_UsingUICamera.h"
#include "framework/ui/UIPanelManager.h"

namespace Kelvo::UI {
namespace {
// Bit of the engine's UI layer in a culling mask.
constexpr int kUiLayerBit = 1 << 5;
}  // namespace

// Uses find rather than operator[], so asking for a layer before Init returns null and leaves no
// empty entry in the map.
engine::Transform* UI::LayerNode(Layer layer) {
    auto it = LayerDic.find(layer);
    return it == LayerDic.end() ? nullptr : it->second.get();
}

void UI::Init() {
    engine::GameObject* root = nodeUICanvas.get();
    if (!root) {
        engine::Log::Error("UI.Init: no UI root object has been set");
        return;
    }
    root->name = "UICanvas(Varnel)";
    root->AddComponent<UIPanelManager>();
    uiCanvas = root->GetComponent<engine::Canvas>();
    // Kept in its own field because RefreshCanvasRenderMode clears the canvas's worldCamera when
    // it returns to overlay mode and needs this reference to set it again. AddToBaseCamera also
    // reads it, so this comes first.
    uiCamera = uiCanvas ? uiCanvas->worldCamera.get() : nullptr;
    AddToBaseCamera();
    AdaptScreen();
    LayerInit();
}

void UI::AddToBaseCamera() {
    engine::Camera* ui = uiCamera.get();
    if (!ui) return;
    const auto& cameras = engine::Camera::allCameras();
    // Looks through the stacks of all base cameras before anything is added. If the UI camera is
    // already in one, even a later camera's, the method leaves, so a second call does not stack it
    // twice.
    for (engine::Camera* cam : cameras) {
        if (cam->isOverlay) continue;
        for (const auto& stacked : cam->overlayStack)
            if (stacked.get() == ui) return;
    }
    for (engine::Camera* cam : cameras) {
        if (cam->isOverlay) continue;
        cam->overlayStack.emplace_back(ui);
        // Clears bit 5 alone, so this base camera no longer draws the UI layer itself: a mask of
        // 63 becomes 31, and the other layers stay as they were.
        cam->cullingMask &= ~kUiLayerBit;
        return;
    }
}

void UI::RefreshCanvasRenderMode() {
    engine::Canvas* canvas = uiCanvas.get();
    if (!canvas) return;
    int count = Symbol_UsingUICamera::count();
    engine::Camera* cam = uiCamera.get();
    // Acts only when mode and count disagree: overlay with a count of 1 goes to camera mode,
    // camera mode with 0 goes back to overlay. Overlay with 0 or camera mode with 2 changes
    // nothing, so callers may refresh as often as they like.
    if (canvas->renderMode() == engine::CanvasRenderMode::ScreenSpaceOverlay && count > 0) {
        canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
        canvas->worldCamera = cam;
        if (cam) cam->gameObject()->SetActive(true);
    } else if (canvas->renderMode() == engine::CanvasRenderMode::ScreenSpaceCamera && count <= 0) {
        canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceOverlay);
        canvas->worldCamera = nullptr;
        if (cam) cam->gameObject()->SetActive(false);
    }
}

engine::Vector3 UI::WorldPosConvertToScreenPos(engine::Vector3 worldPos) {
    engine::Camera* main = engine::Camera::main();
    engine::Canvas* canvas = uiCanvas.get();
    if (!main || !canvas) {
        engine::Log::Error("UI.WorldPosConvertToScreenPos needs a main camera and UI.Init");
        return engine::Vector3::zero();
    }
    // Two steps: the main camera projects the point to the screen, then that screen point is
    // carried through the UI camera onto the canvas rectangle. The result is therefore a world
    // position on the canvas, not a pixel position.
    engine::Vector3 screen = main->WorldToScreenPoint(worldPos);
    engine::Vector3 out;
    Common::Tools::ScreenPointToWorldPointInRectangle(canvas->rectTransform(), {screen.x, screen.y},
                                                      uiCamera.get(), out);
    return out;
}

void UI::AdaptScreen() {
    engine::GameObject* root = nodeUICanvas.get();
    auto* scaler = root ? root->GetComponent<engine::CanvasScaler>() : nullptr;
    if (!scaler) {
        engine::Log::Error("UI.AdaptScreen: the UI root has no CanvasScaler");
        return;
    }
    scaler->matchWidthOrHeight =
        Common::Tools::MatchForScreen(scaler->referenceResolution, engine::Camera::ScreenSize());
}

void UI::LayerInit() {
    std::map<Layer, engine::Ref<engine::Transform>> layers;
    // The order of this list is the drawing order, since each new node is made the last sibling:
    // bottom ends up behind game, and top2 in front of them all.
    for (Layer layer : {Layer::bottom, Layer::game, Layer::top, Layer::top2})
        layers[layer] = CreateNewLayerNode(layer);
    LayerDic = std::move(layers);
}

engine::Transform* UI::CreateNewLayerNode(Layer layer) {
    engine::GameObject* go = engine::GameObject::Create(LayerName(layer));
    engine::RectTransform* rt = engine::RectTransform::Ensure(go);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetParent(nodeUICanvas->transform(), false);
    rt->SetAsLastSibling();
    // With anchors at (0, 0) and (1, 1), zero offsets make the node fill its parent, so a layer
    // keeps the canvas's size whatever that is.
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return rt;
}

void UI::AddToLayer(Layer layer, engine::GameObject* uiObj) {
    engine::Transform* node = LayerNode(layer);
    if (!node || !uiObj) {
        engine::Log::Error("UI.AddToLayer: no layer node (UI.Init has not run) or no object");
        return;
    }
    uiObj->transform()->SetParent(node, true);
}

void UI::AddToLayer(Layer layer, engine::GameObject* uiObj, int index) {
    AddToLayer(layer, uiObj);
    // The index is applied only once the object sits under the layer's node; an object still under
    // some other parent keeps its place there.
    if (uiObj && uiObj->transform()->parent() == LayerNode(layer))
        uiObj->transform()->SetSiblingIndex(index);
}

}  // namespace Kelvo::UI
