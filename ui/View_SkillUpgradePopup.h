// View_SkillUpgradePopup: the skills panel. The skill button of the HUD opens it (View_MainUI
// shows it and calls Init). Init lists the `Skill_Up` rows not bought yet, at most
// `maxShownSkillCount` at once, one UI_SkillItem row each (copies of `skillItemPrefab` under
// `skillItemRoot`, kept for later fillings), or the all-bought view when none is left. After a
// buy the row moves to the end of the list and is refilled with the next skill in table order
// that is neither bought nor shown, or hidden when there is none. A row whose `skill_object`
// names no station is logged and left out. While enabled it listens to "OnMoneyChanged".
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/UIPanel.h"
#include "state/Money.h"
#include "state/config/ConfigRows.h"

namespace engine {
class GameObject;
class Transform;
template <class T>
class Fields;
}  // namespace engine

class UI_SkillItem;

class View_SkillUpgradePopup : public Kelvo::UI::UIPanel {
public:
    static void Reflect(engine::Fields<View_SkillUpgradePopup>& f);

    engine::Ref<engine::GameObject> close_obj;
    engine::Ref<engine::GameObject> skillItemPrefab;  // the row template
    engine::Ref<engine::Transform> skillItemRoot;     // parent of the rows
    engine::Ref<engine::GameObject> scrollView_obj;
    engine::Ref<engine::GameObject> allUpgraded_obj;  // the all-bought view

    int maxShownSkillCount = 30;  // the most rows filled at once

    // Fills the rows.
    void Init();
    // After a buy: refills or hides that row.
    void UpgradeSkill(UI_SkillItem* ui_SkillItem);
    void OnCloseClicked();
    void OnMoneyChanged();

    engine::Transform* firstSkillBtnTrans() const;
    Money FirstSkillCost() const;
    const std::vector<engine::Ref<UI_SkillItem>>& SkillItems() const { return skillItems; }

    // The station id a row's `skill_object` holds: empty when the text is not a whole number.
    static std::optional<int> SkillStation(const Skill_Up_Entity& row);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsListable(const Skill_Up_Entity& row) const;
    bool IsShown(int skillUpId) const;
    bool AnyRowActive() const;
    void ShowAllUpgraded(bool allBought);

    std::vector<engine::Ref<UI_SkillItem>> skillItems;
    // The table position from which a refill looks for its skill; 0 when none is left (a
    // refill never starts at position 0, which the filling always reaches first).
    int nextSkillItemIndex = 0;
    int maxSkillUpIndex = 0;  // the number of `Skill_Up` rows
};
