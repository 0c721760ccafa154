// View_PoliceStationUnlockPopup: set-up for a station or an area, following, buttons, the unlock.
#include "ui/View_PoliceStationUnlockPopup.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "framework/common/ListExtensions.h"
#include "framework/common/Tools.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "world/AreaManager.h"
#include "world/WorldManager.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace {

using Kelvo::Event::EventName;
using Kelvo::Event::EventSystem;

// Tolerates an unset reference, so the refresh need not test each widget.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void View_PoliceStationUnlockPopup::Reflect(engine::Fields<View_PoliceStationUnlockPopup>& f) {
    f("unlock_obj", &View_PoliceStationUnlockPopup::unlock_obj);
    f("price_text", &View_PoliceStationUnlockPopup::price_text);
    f("grey_obj", &View_PoliceStationUnlockPopup::grey_obj);
    f("price2_text", &View_PoliceStationUnlockPopup::price2_text);
    f("offset", &View_PoliceStationUnlockPopup::offset);
}

// A station with a level above 0 counts as built and is refused. Both checks come before Show, so
// a refused call changes no field and does not activate the bubble.
void View_PoliceStationUnlockPopup::Init(int id, engine::Transform* follow) {
    StationEntity* entity =
        StationManager::IsInitialized() ? StationManager::Instance()->GetStation(id) : nullptr;
    if (!entity || entity->Level() > 0) {
        engine::Log::Error(
            fmt::format("View_PoliceStationUnlockPopup: station {} is {}; no unlock bubble shows",
                        id, entity ? "already built" : "not in the registry"));
        return;
    }
    Show(id, follow);
    // Exactly one of the two entity fields is set after either set-up; OnUnlockBtnClicked picks
    // its branch by that, so the other must be cleared.
    stationEntity = entity;
    areaEntity = nullptr;
    // A locked station's level-up price is its unlock price.
    unlockCost = entity->LevelUpCost;
    // Must follow the price: Show only activates and places the bubble, and the buttons are drawn
    // from unlockCost.
    RefreshButtons();
}

// The area counterpart of Init. The area id goes into stationId, so that field means an area
// whenever areaEntity is set.
void View_PoliceStationUnlockPopup::InitArea(int areaId, engine::Transform* follow) {
    const ExcelConfig* config = ExcelConfig::Instance();
    const Area_Entity* area =
        config ? Kelvo::Common::ListExtensions::Get(config->Area.Data, areaId) : nullptr;
    // The price below reads the first row of the Level table, and front() on an empty table is
    // undefined, so an empty table is refused along with an unknown area.
    if (!area || !config || config->Level.Data.empty()) {
        engine::Log::Error(
            fmt::format("View_PoliceStationUnlockPopup: {} for area {}; no unlock bubble shows",
                        area ? "the Level table is empty" : "the Area table has no row", areaId));
        return;
    }
    Show(areaId, follow);
    areaEntity = area;
    stationEntity = nullptr;
    // The first level's price factor, without its power of ten, times the area's price.
    unlockCost = Money(static_cast<float>(config->Level.Data.front().cost), 0) *
                 ColumnMoney(area->unlock, area->unlock_ten);
    // A first-level factor of 3 and an area price of 200 give 600 to draw here.
    RefreshButtons();
}

// Pays first, then unlocks, then forgets the entity and hides. Too little money returns before the
// sound and leaves the bubble open.
void View_PoliceStationUnlockPopup::OnUnlockBtnClicked() {
    // Both are null before a set-up and after a completed unlock, so a further call pays nothing
    // until Init or InitArea runs again.
    if (!stationEntity && !areaEntity) return;
    if (!GameData::IsMoneyEnough(unlockCost)) return;
    AudioController::PlayUI(WorldManager::Clips().Effect_station_unlock);
    GameData::MoneyConsume(unlockCost);
    if (stationEntity) {
        StationManager::Instance()->Unlock(stationId);
        // An unlocked station is announced as reaching level 1, through the same event the
        // level-up bubble sends, so its listeners handle both cases.
        EventSystem::Dispatch(EventName::OnStationLevelUp, stationId, 1);
    } else if (AreaManager::IsInitialized()) {
        // In this branch stationId holds the area id that InitArea stored.
        AreaManager::Instance()->Unlock(stationId);
    } else {
        engine::Log::Error(fmt::format(
            "View_PoliceStationUnlockPopup: no area manager to open area {}", stationId));
    }
    // Clearing both pointers marks the purchase as done; hiding alone would leave the entity set
    // for another call.
    stationEntity = nullptr;
    areaEntity = nullptr;
    gameObject()->SetActive(false);
}

// The price has not changed, but the choice between live and greyed button may have.
void View_PoliceStationUnlockPopup::OnMoneyChanged() {
    RefreshButtons();
}

engine::Transform* View_PoliceStationUnlockPopup::UnlockBtnTrans() const {
    return unlock_obj ? unlock_obj->transform() : nullptr;
}

// Paired with OnDisable, which removes both the money listener and the button handler, so each
// showing starts with one of each.
void View_PoliceStationUnlockPopup::OnEnable() {
    EventSystem::AddListener<&View_PoliceStationUnlockPopup::OnMoneyChanged>(
        EventName::OnMoneyChanged, this);
    if (unlock_obj)
        Kelvo::Common::Tools::AddButtonEvent(
            unlock_obj.get(), {this, "OnUnlockBtnClicked", [this] { OnUnlockBtnClicked(); }},
            engine::Button::Transition::ColorTint);
}

void View_PoliceStationUnlockPopup::LateUpdate() {
    FollowTarget();
}

void View_PoliceStationUnlockPopup::OnDisable() {
    EventSystem::RemoveListener<&View_PoliceStationUnlockPopup::OnMoneyChanged>(
        EventName::OnMoneyChanged, this);
    if (unlock_obj) Kelvo::Common::Tools::RemoveAllButtonEvent(unlock_obj.get());
}

// The part common to stations and areas. Activation comes first, then the id, target and camera,
// since FollowTarget needs the last two. The caller still has to set the entity and price and
// refresh the buttons.
void View_PoliceStationUnlockPopup::Show(int id, engine::Transform* follow) {
    gameObject()->SetActive(true);
    stationId = id;
    target = follow;
    mainCamera = engine::Camera::main();
    FollowTarget();
}

void View_PoliceStationUnlockPopup::FollowTarget() {
    // Until Show has supplied a target and a camera was found, the bubble keeps its position.
    if (!target || !mainCamera) return;
    engine::Vector3 screen = mainCamera->WorldToScreenPoint(target->position() + offset);
    transform()->SetPosition({screen.x, screen.y, 0});
}

// Works from unlockCost alone, which is why it serves a station and an area alike. Both price
// labels get the text, as either button may be the visible one after the next money change.
void View_PoliceStationUnlockPopup::RefreshButtons() {
    std::string price = Kelvo::Common::Format::NumToKMB(unlockCost);
    SetText(price_text, price);
    SetText(price2_text, price);
    bool enough = GameData::IsMoneyEnough(unlockCost);
    SetActive(unlock_obj, enough);
    SetActive(grey_obj, !enough);
}

ENGINE_REGISTER_COMPONENT(View_PoliceStationUnlockPopup)
