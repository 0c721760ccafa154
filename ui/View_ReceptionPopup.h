// View_ReceptionPopup: the choice panel of a reception. The reception shows it empty while the
// guest walks in (Active), then once per exchange with one button per choice (Init); a tap on a
// choice hides the buttons and hands the choice to the reception (ChooseEvent). The buttons
// are the children of `buttonRoot`; the first is cloned when an exchange offers more choices.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class GameObject;
template <class T>
class Fields;
}  // namespace engine

class View_ReceptionPopup : public Kelvo::UI::UIPanel {
public:
    static void Reflect(engine::Fields<View_ReceptionPopup>& f);

    engine::Ref<engine::GameObject> buttonRoot;  // parent of the choice buttons

    // The panel on, its buttons hidden.
    void Active();
    // One button per Event_Text id, in order; an id without a row is logged and shows no text.
    void Init(const std::vector<int>& eventIds);
    void ChooseEvent(int eventId);
};
