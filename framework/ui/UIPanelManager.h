// The scene's list of framework panels: shows, hides, finds and destroys them by class and
// announces every show and hide. Panels below the manager's object that are active when it is
// created are registered; others come only from view templates named after their class.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/SafeArea.h"
#include "framework/common/SingletonMono.h"
#include "framework/ui/Layer.h"
#include "framework/ui/PanelCallbacks.h"
#include "framework/ui/UI.h"
#include "framework/ui/UIPanel.h"

namespace Kelvo::UI {

class UIPanelManager : public Common::SingletonMono<UIPanelManager> {
public:
    PanelCallbacks onShow;
    PanelCallbacks onHide;
    // May hold several panels of one class; the scene owns them.
    std::vector<engine::Ref<UIPanel>> UIPanels;

    UIPanelManager() { UIPanels.reserve(100); }

    // Shows the first registered T; with none, makes one from T's view template under `layer`.
    template <class T>
    T* ShowView(Layer layer) {
        if (T* panel = First<T>()) {
            panel->Show();
            onShow.Invoke(panel);
            return panel;
        }
        return AddView<T>(layer);
    }

    template <class T>
    T* HideView() {
        T* panel = First<T>();
        if (!panel) return nullptr;
        panel->Hide();
        onHide.Invoke(panel);
        return panel;
    }

    template <class T>
    bool HasView() const {
        return First<T>() != nullptr;
    }

    template <class T>
    T* GetView() const {
        return First<T>();
    }

    // Destroys the last registered T's object and unregisters every panel in it.
    template <class T>
    void DestroyView() {
        if (!HasView<T>()) return;
        for (int i = static_cast<int>(UIPanels.size()) - 1; i >= 0; --i) {
            if (auto* panel = dynamic_cast<T*>(UIPanels[i].get())) {
                DestroyPanelObject(panel);
                break;
            }
        }
        UI::RefreshCanvasRenderMode();
    }

    // Destroys every registered panel placed directly under the game layer's node.
    void ClearGameLayerView();

protected:
    void Awake() override;

private:
    template <class T>
    T* First() const {
        for (const auto& entry : UIPanels)
            if (auto* panel = dynamic_cast<T*>(entry.get())) return panel;
        return nullptr;
    }

    template <class T>
    T* AddView(Layer layer) {
        std::string name = Common::ShortClassName(typeid(T));
        // Quiet lookup: the one line for a missing view is the framework's own.
        const engine::GameObject* view = engine::Templates::TryGet(name);
        if (!view) {
            engine::Log::Error("找不到对应的资源 " + name + "，请检查资源库");
            return nullptr;
        }
        engine::Transform* node = UI::LayerNode(layer);
        if (!node) {
            engine::Log::Error("UIPanelManager: no layer node for " + name +
                               " (UI.Init has not run)");
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(view, node);
        copy->AddComponent<engine::SafeArea>();
        auto* panel = copy->GetComponent<UIPanel>();
        // A template whose panel is not a T would send ShowView back here for ever.
        if (!dynamic_cast<T*>(panel)) {
            engine::Log::Error("The view template " + name + " holds no " + name + " panel");
            engine::Object::Destroy(copy);
            return nullptr;
        }
        UIPanels.emplace_back(panel);
        return ShowView<T>(Layer::game);
    }

    // Unregisters the panel and every panel below its object, then destroys the object.
    void DestroyPanelObject(UIPanel* panel);
};

}  // namespace Kelvo::UI
