// The framework's meta panel: the start and task buttons are switched on whenever it shows.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/ui/UIPanel.h"

namespace Kelvo::UI {

// Shows as the base panel does, then switches on the start and task buttons, skipping one that is
// not set.
class View_MetaPanel : public UIPanel {
public:
    // Binds each button field to a name; a new button needs a line here besides its field.
    static void Reflect(engine::Fields<View_MetaPanel>& f) {
        f("setting_button", &View_MetaPanel::setting_button);
        f("shop_button", &View_MetaPanel::shop_button);
        f("map_button", &View_MetaPanel::map_button);
        f("start_button", &View_MetaPanel::start_button);
        f("task_button", &View_MetaPanel::task_button);
        f("skin_button", &View_MetaPanel::skin_button);
    }

    engine::Ref<engine::GameObject> setting_button;
    engine::Ref<engine::GameObject> shop_button;
    engine::Ref<engine::GameObject> map_button;
    engine::Ref<engine::GameObject> start_button;
    engine::Ref<engine::GameObject> task_button;
    engine::Ref<engine::GameObject> skin_button;

    void Show() override;
    void Hide() override;
    void Init();

protected:
    // Drops the start button's code handlers on every disable, so they must be added again after
    // the panel is next shown.
    void OnDisable() override;

private:
    void EnterGame();
};

}  // namespace Kelvo::UI
