// View_PoliceStationLevelUpPopup: the level-up bubble of a station, on the HUD canvas over the
// world. Init sets it up for a built station and shows it; it then follows its world target on
// the screen after every frame's updates. It shows the level, the star slots and bar, the income,
// the cycle time and the price of the next level; its buy button raises the station one main
// level (StationEntity::LevelUp), announces "OnStationLevelUp" (station id, new level) and, when
// that gives a new star, shows the star-up tips for 5 s. A ground tap hides it (View_MainUI).
// Nothing in the game calls Init: the bubble waits for a caller.
//
// While enabled it listens to "OnMoneyChanged" (live or greyed button) and
// "OnSkillIncomeChanged" (the income text of its station).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "state/Money.h"
#include "state/config/ConfigRows.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
template <class T>
class Fields;
}  // namespace engine

class StationEntity;

class View_PoliceStationLevelUpPopup : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<View_PoliceStationLevelUpPopup>& f);

    // --- Scene references -------------------------------------------------------------------
    engine::Ref<engine::Text> level_text, name_text;
    engine::Ref<engine::Transform> star_trans;  // one child per slot, one grandchild per look
    engine::Ref<engine::Slider> star_slider;
    engine::Ref<engine::Text> income_text;
    engine::Ref<engine::Image> vehicle_type_img;
    engine::Ref<engine::Text> vehicle_count_text;  // the station's cycle time
    engine::Ref<engine::GameObject> levelUp_obj;   // the buy button, shown when affordable
    engine::Ref<engine::Text> price_text;
    engine::Ref<engine::GameObject> grey_obj;  // the greyed button
    engine::Ref<engine::Text> price2_text;
    engine::Ref<engine::GameObject> max_obj;
    engine::Ref<engine::GameObject> bonus_tip1_obj, bonus_tip2_obj;

    engine::Vector3 offset{0, 2, 0};  // world units above the target where the bubble hangs

    static constexpr float kTipDelay = 0.1f;    // seconds from a star-up to its tips
    static constexpr float kTipSeconds = 5.0f;  // how long the tips stay

    // Shows the bubble for a built station at `level` over `target`; a station missing from the
    // registry logs and leaves the bubble as it was.
    void Init(int stationId, int level, engine::Transform* target);
    // The buy: nothing without the money or at the highest level.
    void OnLevelUpBtnClicked();
    void OnMoneyChanged();
    void OnSkillIncomeChanged(int stationId);
    void UpdatePaperSpawnInterval(float arrestTime);

    int StationId() const { return stationId; }
    int Level() const { return level; }
    int MaxLevel() const { return maxLevel; }
    const Money& LevelUpCost() const { return levelUpCost; }
    engine::Transform* levelUpBtnTrans() const;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void FollowTarget();
    void RefreshLevelUpPopup();
    void ShowStars();
    void ShowStarBar();
    void RefreshButtons();
    void UpdateDataEntity();
    engine::Sequence ShowStarUpPopup();
    static int LastLevelOf(int stationId);

    int stationId = 0;
    int level = 0;
    engine::Ref<StationEntity> station;
    const Level_Entity* levelEntity = nullptr;
    const Star_Entity* starEntity = nullptr;
    Money stationCost;  // the station's own price of its next level
    int star = 0;
    bool isStarUp = false;
    int maxLevel = 0;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Camera> mainCamera;
    Money levelUpCost;
    engine::Coroutine starUpPopup;
    bool starUpRunning_ = false;
};
