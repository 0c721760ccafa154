// UI_SkillItem: one row of the skills panel (View_SkillUpgradePopup), showing one `Skill_Up` row:
// its picture, name, description and price with a buy button, or a greyed copy while the money
// is short. The panel sets it up with Init; a tap on the buy button pays, records the skill
// (GameData::UpgradeSkill), announces "OnSkillUpgrade" and hands the row back to the panel,
// which hides or refills it. A bought skill changes nothing else in the game.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "state/Money.h"
#include "state/config/ConfigRows.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
template <class T>
class Fields;
}  // namespace engine

class UI_SkillItem : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<UI_SkillItem>& f);

    engine::Ref<engine::Image> skill_img;
    engine::Ref<engine::Text> skill_name_text, skill_desc_text;
    engine::Ref<engine::GameObject> upgrade_obj;  // the buy button, shown when affordable
    engine::Ref<engine::Text> skill_price_text;
    engine::Ref<engine::GameObject> grey_obj;  // the greyed button
    engine::Ref<engine::Text> skill_price2_text;

    // Shows the skill; with no station registered yet only the price is taken (texts untouched).
    void Init(const Skill_Up_Entity& skillUpEntity);
    void RefreshUpgradeBtn();
    // The buy: nothing without the money.
    void OnUpgradeBtnClicked();

    engine::Transform* upgradeBtnTrans() const;
    int SkillUpId() const { return skillUpId; }
    const Money& Cost() const { return cost_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTexts();

    int skillUpId = 0;
    int skillId = 0;
    const Skill_Entity* skillEntity = nullptr;
    const Skill_Up_Entity* skillUpEntity = nullptr;
    Money cost_;  // the row's `cost` and `cost_ten`
};
