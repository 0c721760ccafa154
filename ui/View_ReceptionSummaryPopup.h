// View_ReceptionSummaryPopup: the reward of a finished reception. The reception's end opens it
// (Init); either close button closes it, and the reception pays the reward it saved at its
// start (ReceptionSystem::CloseSummary), once, with the gem and experience flights.
#pragma once

#include "engine/core/Ref.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class GameObject;
class Text;
template <class T>
class Fields;
}  // namespace engine

class View_ReceptionSummaryPopup : public Kelvo::UI::UIPanel {
public:
    static void Reflect(engine::Fields<View_ReceptionSummaryPopup>& f);

    engine::Ref<engine::Text> gem_text, exp_text;  // "+{gem}", "+{exp}"
    engine::Ref<engine::GameObject> close_obj, close2_obj;
    int gem = 0;  // gems shown and flown on closing
    int exp = 0;  // experience shown and flown on closing

    void Init(int gem, int exp);
    void ClosePanel();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
