// UI_UpgradeItem: one row of the station upgrade panel. It stands for one kind of upgrade of a
// station (LevelUpType) and shows the level, the current value, the price and a buy button, or
// the maximum mark once the level is reached. The panel sets it up with Init; a tap on the buy
// button or the hold handler under it (ButtonPressHandler) buys one level with LevelUp. While
// enabled it listens to "OnMoneyChanged" to swap the live and the greyed button.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "state/Money.h"
#include "state/config/ConfigRows.h"
#include "ui/LevelUpType.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
template <class T>
class Fields;
}  // namespace engine

class StationEntity;

class UI_UpgradeItem : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<UI_UpgradeItem>& f);

    // --- Scene references -------------------------------------------------------------------
    engine::Ref<engine::GameObject> progress_obj;  // the star bar with its two level texts
    engine::Ref<engine::Slider> slider;            // the star bar
    engine::Ref<engine::Text> lv_min_txt, lv_max_txt;
    engine::Ref<engine::GameObject> gem_obj;
    engine::Ref<engine::Image> item_icon;
    engine::Ref<engine::GameObject> item_text;
    engine::Ref<engine::Text> property_txt, decription_txt;
    engine::Ref<engine::Image> item_icon2;
    engine::Ref<engine::Text> buffed_value_txt;  // the current value
    engine::Ref<engine::Text> buff_value_txt;
    engine::Ref<engine::Text> level_txt;
    engine::Ref<engine::GameObject> upgrade_obj;  // the buy button, shown when affordable
    engine::Ref<engine::Text> price_txt;
    engine::Ref<engine::GameObject> upgrade_grey_obj;  // the greyed button
    engine::Ref<engine::Text> price2_txt;
    engine::Ref<engine::GameObject> max_obj;  // the maximum mark

    // Shows the row for one upgrade of the station; a station missing from the registry logs
    // and leaves the row hidden.
    void Init(int stationId, LevelUpType levelUpType);
    // Buys one level: nothing without the money, and nothing (with a warning) at the maximum.
    void LevelUp();
    // The position object of the buy button (the guide points at it).
    engine::Transform* UpgradeButton() const;
    // Listener of "OnMoneyChanged": the price and which button shows.
    void OnMoneyChanged();

    int Level() const { return level; }
    int MaxLevel() const { return maxLevel; }
    LevelUpType Type() const { return levelUpType; }
    const Money& LevelUpCost() const { return levelUpCost; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpgradeClick();
    void UpdateLevelObject();
    void UpdateLevelUpBtn();
    void ShowTexts();
    void ShowStarBar();
    int StationLevel() const;
    Money StationCost() const;
    void RaiseStation();
    int MaxLevelOfType() const;
    bool AtMaximum() const { return level >= maxLevel; }

    int stationId = 0;
    const ::Office_Level* office_entity = nullptr;
    engine::Ref<StationEntity> stationEntity;
    int level = 0;
    int star = 0;
    int star_lv_min = 0;
    int star_lv_max = 0;
    int maxLevel = 0;
    Money levelUpCost;
    LevelUpType levelUpType = LevelUpType::Income;
};
