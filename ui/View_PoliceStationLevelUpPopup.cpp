// View_PoliceStationLevelUpPopup: set-up, following, refresh, the buy and the star-up tips.
#include "ui/View_PoliceStationLevelUpPopup.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "framework/common/ListExtensions.h"
#include "framework/common/Tools.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"
#include "world/WorldManager.h"

namespace {

using Kelvo::Common::ListExtensions;
using Kelvo::Event::EventName;
using Kelvo::Event::EventSystem;

// Splits a star count into a tier (star / 5) and the slots already raised to the next tier (star %
// 5).
constexpr int kStarsPerTier = 5;

// Skips an unset scene reference, so a widget missing from the prefab costs only its own display.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}
// Null means either no config or no row with that id. ShowStarBar reads a null row for star + 1 as
// "no further star".
const Star_Entity* StarRow(int id) {
    const ExcelConfig* config = ExcelConfig::Instance();
    return config ? ListExtensions::Get(config->Star.Data, id) : nullptr;
}

}  // namespace

// Only scene references and the offset are listed. Runtime state such as station, level and
// levelUpCost is left to Init.
void View_PoliceStationLevelUpPopup::Reflect(engine::Fields<View_PoliceStationLevelUpPopup>& f) {
    using V = View_PoliceStationLevelUpPopup;
    f("level_text", &V::level_text);
    f("name_text", &V::name_text);
    f("star_trans", &V::star_trans);
    f("star_slider", &V::star_slider);
    f("income_text", &V::income_text);
    f("vehicle_type_img", &V::vehicle_type_img);
    f("vehicle_count_text", &V::vehicle_count_text);
    f("levelUp_obj", &V::levelUp_obj);
    f("price_text", &V::price_text);
    f("grey_obj", &V::grey_obj);
    f("price2_text", &V::price2_text);
    f("max_obj", &V::max_obj);
    f("bonus_tip1_obj", &V::bonus_tip1_obj);
    f("bonus_tip2_obj", &V::bonus_tip2_obj);
    f("offset", &V::offset);
}

// The registry lookup comes before any field is written, which is what keeps an earlier set-up
// intact when it fails. The level is taken from the caller while star, name and price come from
// the entity, so the caller must pass the station's current level; it is read from the station
// itself only after a buy, in UpdateDataEntity.
void View_PoliceStationLevelUpPopup::Init(int id, int stationLevel, engine::Transform* follow) {
    StationEntity* entity =
        StationManager::IsInitialized() ? StationManager::Instance()->GetStation(id) : nullptr;
    if (!entity) {
        engine::Log::Error(fmt::format(
            "View_PoliceStationLevelUpPopup: station {} is not in the registry; no bubble shows",
            id));
        return;
    }
    gameObject()->SetActive(true);
    stationId = id;
    level = stationLevel;
    target = follow;
    mainCamera = engine::Camera::main();
    // Needs target and mainCamera from the lines above. Placing the bubble here puts it over its
    // new target at once instead of at the next LateUpdate.
    FollowTarget();
    station = entity;
    stationCost = entity->LevelUpCost;
    SetText(name_text, entity->StationName());
    star = entity->Star();
    starEntity = StarRow(star);
    // A star-up from the last buy leaves this flag true; without the reset the refresh below would
    // start the tips for a station that has just been selected.
    isStarUp = false;
    maxLevel = LastLevelOf(id);
    const ExcelConfig* config = ExcelConfig::Instance();
    levelEntity = config ? ListExtensions::Get(config->Level.Data, level) : nullptr;
    SetActive(bonus_tip1_obj, false);
    SetActive(bonus_tip2_obj, false);
    RefreshLevelUpPopup();
}

// Pays and levels up first, then copies the station's new state into the popup, announces it and
// redraws. At the highest level, or before a successful Init, it returns before any sound or
// payment.
void View_PoliceStationLevelUpPopup::OnLevelUpBtnClicked() {
    if (!station || level >= maxLevel) return;
    // Tests the price worked out by the last refresh, the same amount that is shown and then
    // consumed.
    if (!GameData::IsMoneyEnough(levelUpCost)) return;
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    GameData::MoneyConsume(levelUpCost);
    station->LevelUp();
    // Must run between LevelUp and the dispatch: the event carries `level`, which would otherwise
    // still be the old one.
    UpdateDataEntity();
    EventSystem::Dispatch(EventName::OnStationLevelUp, stationId, level);
    RefreshLevelUpPopup();
}

// Money affects only which button shows. A full refresh here would also restart the star-up tips,
// because isStarUp stays true until the next buy or Init.
void View_PoliceStationLevelUpPopup::OnMoneyChanged() {
    RefreshButtons();
}

// The event reaches the popup for every station id, so others are dropped. The income is read from
// the station, as the event brings only the id.
void View_PoliceStationLevelUpPopup::OnSkillIncomeChanged(int id) {
    if (id != stationId || !station) return;
    engine::Log::Info(fmt::format(" UI {0} ", station->IncomeMoney().ToString()));
    SetText(income_text, Kelvo::Common::Format::NumToKMB(station->IncomeMoney()));
}

// Writes the text alone and stores nothing; the next full refresh replaces it with
// station->Time().
void View_PoliceStationLevelUpPopup::UpdatePaperSpawnInterval(float arrestTime) {
    SetText(vehicle_count_text, fmt::format("{:.2f}", arrestTime));
}

engine::Transform* View_PoliceStationLevelUpPopup::levelUpBtnTrans() const {
    return levelUp_obj ? levelUp_obj->transform() : nullptr;
}

// Each registration here is undone in OnDisable. Keep the two in step, or hiding and showing the
// bubble would add the same handler again.
void View_PoliceStationLevelUpPopup::OnEnable() {
    EventSystem::AddListener<&View_PoliceStationLevelUpPopup::OnMoneyChanged>(
        EventName::OnMoneyChanged, this);
    EventSystem::AddListener<&View_PoliceStationLevelUpPopup::OnSkillIncomeChanged>(
        EventName::OnSkillIncomeChanged, this);
    if (levelUp_obj)
        Kelvo::Common::Tools::AddButtonEvent(
            levelUp_obj.get(), {this, "OnLevelUpBtnClicked", [this] { OnLevelUpBtnClicked(); }},
            engine::Button::Transition::ColorTint);
}

void View_PoliceStationLevelUpPopup::LateUpdate() {
    FollowTarget();
}

void View_PoliceStationLevelUpPopup::OnDisable() {
    EventSystem::RemoveListener<&View_PoliceStationLevelUpPopup::OnMoneyChanged>(
        EventName::OnMoneyChanged, this);
    EventSystem::RemoveListener<&View_PoliceStationLevelUpPopup::OnSkillIncomeChanged>(
        EventName::OnSkillIncomeChanged, this);
    if (levelUp_obj) Kelvo::Common::Tools::RemoveAllButtonEvent(levelUp_obj.get());
    // A hidden bubble ends its sequence; the tips go with it.
    starUpRunning_ = false;
}

// The offset is added in world units before the projection, so the gap seen on screen depends on
// the camera's view.
void View_PoliceStationLevelUpPopup::FollowTarget() {
    if (!target || !mainCamera) return;
    engine::Vector3 screen = mainCamera->WorldToScreenPoint(target->position() + offset);
    // The projected depth is dropped; only x and y place the bubble.
    transform()->SetPosition({screen.x, screen.y, 0});
}

// Redraws from the cached level, star and price fields, so callers must update those first, as
// Init and UpdateDataEntity do. Income and cycle time are read live from the station.
void View_PoliceStationLevelUpPopup::RefreshLevelUpPopup() {
    if (!station) return;
    SetText(level_text, fmt::format("Level {}", level));
    if (isStarUp) {
        // Ends a sequence that is still waiting. Otherwise its closing lines would hide the tips
        // of the newer star-up before their time is over.
        if (starUpRunning_) StopCoroutine(starUpPopup);
        starUpPopup = StartCoroutine(ShowStarUpPopup());
    }
    ShowStars();
    if (level >= maxLevel) {
        // At the highest level the bar is full and both buy buttons go. RefreshButtons returns
        // early at that level, so a later money change cannot bring them back.
        if (star_slider) star_slider->SetValueWithoutNotify(1);
        SetActive(levelUp_obj, false);
        SetActive(grey_obj, false);
        SetActive(max_obj, true);
    } else {
        SetActive(max_obj, false);
        ShowStarBar();
    }
    SetText(income_text, Kelvo::Common::Format::NumToKMB(station->IncomeMoney()));
    SetText(vehicle_count_text, fmt::format("{:.2f}", station->Time()));
    // The price is read, never written back: the station keeps its own price of the next level.
    Money factor =
        levelEntity ? ColumnMoney(levelEntity->cost, levelEntity->cost_ten) : Money(1, 0);
    // A level factor of 2 on a station price of 50 gives 100. Without a level row the factor is 1
    // and the station's price stands as it is.
    levelUpCost = factor * stationCost;
    // The red dot gets the multiplied price, the one the buy is checked against, not the station's
    // own LevelUpCost.
    station->UpdateLevelUpRedDot(levelUpCost);
    std::string price = Kelvo::Common::Format::NumToKMB(levelUpCost);
    SetText(price_text, price);
    SetText(price2_text, price);
    // Comes last because it compares the money with the levelUpCost set above.
    RefreshButtons();
}

// Slot i shows tier star / 5 + 1 while i < star mod 5, else tier star / 5; a tier past the
// slot's looks shows its last look.
void View_PoliceStationLevelUpPopup::ShowStars() {
    if (!star_trans) return;
    // Star 7 gives tier 1 and lit 2: slots 0 and 1 show look 2, the remaining slots look 1. Star
    // 10 gives tier 2 and lit 0, so all slots show look 2.
    int tier = star / kStarsPerTier;
    int lit = star % kStarsPerTier;
    for (int i = 0; i < star_trans->childCount(); ++i) {
        engine::Transform* slot = star_trans->GetChild(i);
        int looks = slot->childCount();
        // An empty slot would give std::clamp the range 0 to -1, and its lower bound must not
        // exceed the upper one.
        if (looks == 0) continue;
        int look = std::clamp(i < lit ? tier + 1 : tier, 0, looks - 1);
        for (int k = 0; k < looks; ++k) slot->GetChild(k)->gameObject()->SetActive(k == look);
    }
}

// From the level of the star reached to that of the next one; without a next star row the bar
// ends at the station's highest level.
void View_PoliceStationLevelUpPopup::ShowStarBar() {
    if (!star_slider) return;
    const Star_Entity* next = StarRow(star + 1);
    float a = starEntity ? static_cast<float>(starEntity->level) : 0.0f;
    float b = next ? static_cast<float>(next->level) : static_cast<float>(maxLevel);
    // With the reached star at level 10, the next at 25 and the station at 16, the fill is 6 / 15
    // = 0.4. When b is not above a, the bar is full and the division is skipped.
    float fill = b > a ? (static_cast<float>(level) - a) / (b - a) : 1.0f;
    star_slider->SetValueWithoutNotify(std::clamp(fill, 0.0f, 1.0f));
}

// Shows exactly one of the two buttons. The early return leaves the highest-level display set by
// RefreshLevelUpPopup alone.
void View_PoliceStationLevelUpPopup::RefreshButtons() {
    if (!station || level >= maxLevel) return;
    bool enough = GameData::IsMoneyEnough(levelUpCost);
    SetActive(levelUp_obj, enough);
    SetActive(grey_obj, !enough);
}

// Copies the station's state after a buy. The old star is kept aside first, since the comparison
// for isStarUp needs it after LevelUp has already changed the station.
void View_PoliceStationLevelUpPopup::UpdateDataEntity() {
    int oldStar = star;
    level = station->Level();
    isStarUp = oldStar < station->Star();
    star = station->Star();
    starEntity = StarRow(star);
    stationCost = station->LevelUpCost;
    const ExcelConfig* config = ExcelConfig::Instance();
    levelEntity = config ? ListExtensions::Get(config->Level.Data, level) : nullptr;
}

// Runs across frames: a short delay, the tips, a longer wait, then both tips off. starUpRunning_
// is true from start to end, so the refresh knows whether there is a sequence to stop.
engine::Sequence View_PoliceStationLevelUpPopup::ShowStarUpPopup() {
    starUpRunning_ = true;
    co_await engine::WaitForSeconds{kTipDelay};
    SetActive(bonus_tip2_obj, true);
    const Star_Entity* now = StarRow(star);
    const Star_Entity* before = StarRow(star - 1);
    // The second tip shows for every star-up, this one only when the new star's car value is
    // higher than the previous star's: 2 to 3 shows it, 2 to 2 does not.
    SetActive(bonus_tip1_obj, now && before && now->car > before->car);
    co_await engine::WaitForSeconds{kTipSeconds};
    SetActive(bonus_tip1_obj, false);
    SetActive(bonus_tip2_obj, false);
    starUpRunning_ = false;
}

// The station's own level table ends its main levels.
int View_PoliceStationLevelUpPopup::LastLevelOf(int id) {
    const ExcelConfig* config = ExcelConfig::Instance();
    const ::Office_Level* table = config ? config->OfficeLevelOf(id) : nullptr;
    // A highest level of 0 makes every level test as the last one, so a station without a table
    // shows the highest-level display and cannot be bought.
    if (!table || table->Data.empty()) return 0;
    // Falls back to the id of the table's last row when no main level is found; back() relies on
    // the empty check above.
    return ExcelConfig::MaxMainLevel(*table).value_or(table->Data.back().id);
}

ENGINE_REGISTER_COMPONENT(View_PoliceStationLevelUpPopup)
