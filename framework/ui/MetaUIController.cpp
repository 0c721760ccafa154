// The meta controller: meta panel at start, loading panel on request.
#include "framework/ui/MetaUIController.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "framework/ui/UI.h"
#include "framework/ui/View_LoadingPanel.h"
#include "framework/ui/View_MetaPanel.h"

namespace Kelvo::UI {

void MetaUIController::OnEnable() {
    UIPanelManager::Instance()->onShow.Add(this, "OnShow", [this](UIPanel* p) { OnShow(p); });
}

void MetaUIController::OnDisable() {
    // Nothing to leave when the manager is already gone (the scene is being torn down).
    if (UIPanelManager::IsInitialized()) UIPanelManager::Instance()->onShow.Remove(this, "OnShow");
}

void MetaUIController::Start() {
    uiManager = UIPanelManager::Instance();
    uiManager->ShowView<View_MetaPanel>(Layer::bottom);
}

void MetaUIController::OnShow(UIPanel* /*panel*/) {}

void MetaUIController::OpenLoading(std::function<void()> callback) {
    if (!uiManager) uiManager = UIPanelManager::Instance();
    auto* loading = uiManager->ShowView<View_LoadingPanel>(Layer::bottom);
    currentPanel = loading;
    // No panel could be shown: the manager has logged why.
    if (!loading) return;
    loading->FinishLoading.push_back(std::move(callback));
}

void MetaUIController::ClearMetaUI() {
    engine::Transform* bottom = UI::LayerNode(Layer::bottom);
    if (!bottom) {
        engine::Log::Error("MetaUIController.ClearMetaUI: no bottom layer (UI.Init has not run)");
        return;
    }
    for (int i = 0; i < bottom->childCount(); ++i)
        for (UIPanel* panel : bottom->GetChild(i)->GetComponentsInChildren<UIPanel>(false))
            panel->Hide();
}

}  // namespace Kelvo::UI

ENGINE_REGISTER_COMPONENT_AS(Kelvo::UI::MetaUIController, MetaUIController)
