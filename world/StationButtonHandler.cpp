// StationButtonHandler: the tap test, then the panel or the purchase.
#include "world/StationButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "world/ExpManager.h"
#include "world/IStationPanels.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"
#include "world/WorldManager.h"

void StationButtonHandler::OnPointerDown(engine::PointerEventData& e) {
    position = e.position;
}

void StationButtonHandler::OnPointerClick(engine::PointerEventData& e) {
    if ((e.position - position).magnitude() > kTapSlop) return;  // a drag, not a tap
    OnClick();
}

void StationButtonHandler::OnClick() {
    entity = GetComponent<StationEntity>();
    if (!entity) return;
    IStationPanels* panels = Registered<IStationPanels>::Get();
    int id = entity->StationId();
    if (panels && panels->IsLevelUpBubbleShownFor(id)) return;
    auto levels = GameData::StationIdLvDic().find(id);
    if (levels != GameData::StationIdLvDic().end() && levels->second != 0) {
        // The reception hall is staged for the receptions: its panel is reached with the
        // panel's arrows. Unbuilt, it is bought like any station that shows its price.
        if (entity->GetRoomType() == RoomType::ReceptionRooom) return;
        AudioController::PlayUI(WorldManager::Clips().UI_button);
        if (panels) panels->OpenUpgradePanel(id);
        return;
    }
    Unlock();
}

void StationButtonHandler::Unlock() {
    if (!entity) entity = GetComponent<StationEntity>();
    if (!entity) return;
    if (ExpManager::Instance()->Level() < entity->UnlockLv) return;
    if (!GameData::IsMoneyEnough(entity->LevelUpCost)) return;
    AudioController::PlayUI(WorldManager::Clips().Effect_station_unlock);
    GameData::MoneyConsume(entity->LevelUpCost);
    StationManager::Instance()->Unlock(entity->StationId());
    Kelvo::Event::EventSystem::Dispatch(Kelvo::Event::EventName::OnStationLevelUp,
                                        entity->StationId(), 1);
}

ENGINE_REGISTER_COMPONENT(StationButtonHandler)
