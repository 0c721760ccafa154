// Opens the meta panel when it starts and can open the loading panel; listens to the panel
// manager's show announcements while enabled.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelManager.h"

namespace Kelvo::UI {

class MetaUIController : public engine::Behaviour {
public:
    engine::Ref<UIPanelManager> uiManager;
    // The loading panel last opened.
    engine::Ref<UIPanel> currentPanel;

    // Shows the loading panel and adds the callback to its FinishLoading list.
    void OpenLoading(std::function<void()> callback);
    // Hides every shown panel below the bottom layer's node.
    void ClearMetaUI();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnShow(UIPanel* panel);
};

}  // namespace Kelvo::UI
