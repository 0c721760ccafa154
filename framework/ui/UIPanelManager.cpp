// Panel registration at creation, and the removal of panel objects.
#include "framework/ui/UIPanelManager.h"

#include <algorithm>

namespace Kelvo::UI {

// Fills the panel list after the singleton base's own Awake, and takes panels out again when their
// objects are destroyed. Clearing the game layer uses that same removal for each panel directly
// under its node, then refreshes the canvas mode.
void UIPanelManager::Awake() {
    SingletonMono<UIPanelManager>::Awake();
    for (UIPanel* panel : GetComponentsInChildren<UIPanel>(false)) UIPanels.emplace_back(panel);
}

void UIPanelManager::DestroyPanelObject(UIPanel* panel) {
    engine::GameObject* go = panel->gameObject();
    // Runs before the destroy, while the hierarchy can still be asked which panels lie below this
    // object.
    std::erase_if(UIPanels, [go](const engine::Ref<UIPanel>& entry) {
        UIPanel* p = entry.get();
        if (!p) return false;
        engine::GameObject* g = p->gameObject();
        return g == go || g->transform()->IsChildOf(go->transform());
    });
    engine::Object::Destroy(go);
}

void UIPanelManager::ClearGameLayerView() {
    engine::Transform* game = UI::LayerNode(Layer::game);
    if (game) {
        // Walks a copy, last registered first, because DestroyPanelObject erases from UIPanels
        // during the loop.
        std::vector<engine::Ref<UIPanel>> snapshot(UIPanels.rbegin(), UIPanels.rend());
        for (const auto& entry : snapshot) {
            UIPanel* panel = entry.get();
            // Gone with an ancestor already: not visited again.
            if (!panel || std::find(UIPanels.begin(), UIPanels.end(), entry) == UIPanels.end())
                continue;
            if (panel->transform()->parent() == game) DestroyPanelObject(panel);
        }
    } else {
        engine::Log::Error(
            "UIPanelManager.ClearGameLayerView: no game layer (UI.Init has not run)");
    }
    UI::RefreshCanvasRenderMode();
}

}  // namespace Kelvo::UI

ENGINE_REGISTER_COMPONENT_AS(Kelvo::UI::UIPanelManager, UIPanelManager)
