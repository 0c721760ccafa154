// Showing and hiding a panel, each followed by the canvas render-mode refresh.
#include "framework/ui/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/ui/UI.h"

namespace Kelvo::UI {

void UIPanel::Show() {
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    UI::RefreshCanvasRenderMode();
}

void UIPanel::Hide() {
    gameObject()->SetActive(false);
    UI::RefreshCanvasRenderMode();
}

}  // namespace Kelvo::UI

ENGINE_REGISTER_COMPONENT_AS(Kelvo::UI::UIPanel, UIPanel)
