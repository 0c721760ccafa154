// Meta panel: buttons on at show, code handlers of the start button dropped when disabled.
#include "framework/ui/View_MetaPanel.h"

#include "framework/common/Tools.h"

namespace Kelvo::UI {

void View_MetaPanel::Show() {
    UIPanel::Show();
    Init();
}

void View_MetaPanel::Hide() {
    UIPanel::Hide();
}

void View_MetaPanel::Init() {
    if (start_button) start_button->SetActive(true);
    if (task_button) task_button->SetActive(true);
}

void View_MetaPanel::OnDisable() {
    Common::Tools::RemoveAllButtonEvent(start_button.get());
}

void View_MetaPanel::EnterGame() {}

}  // namespace Kelvo::UI

ENGINE_REGISTER_COMPONENT_AS(Kelvo::UI::View_MetaPanel, View_MetaPanel)
