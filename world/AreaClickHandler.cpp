// AreaClickHandler: press, click and the purchase of a locked area.
#include "world/AreaClickHandler.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "world/AreaEntity.h"
#include "world/AreaManager.h"
#include "world/ExpManager.h"
#include "world/PerspectiveCameraControl.h"
#include "world/WorldManager.h"

// Turns a tap on a locked area into its purchase. The press position is kept so that the click can
// be told from a drag; a true tap looks up the AreaEntity and runs Unlock, which checks level and
// money, pays, unlocks the area and sends the camera to its first room.
void AreaClickHandler::Reflect(engine::Fields<AreaClickHandler>&) {}

void AreaClickHandler::OnPointerDown(engine::PointerEventData& e) {
    position = e.position;
}

void AreaClickHandler::OnPointerClick(engine::PointerEventData& e) {
    // A pointer that moved farther than `kTapSlop` was dragging, so nothing is bought; exactly
    // that distance still counts as a tap.
    if ((e.position - position).magnitude() > kTapSlop) return;
    entity = GetComponentInParent<AreaEntity>(true);
    if (!entity) {
        engine::Log::Error(
            fmt::format("AreaClickHandler '{}': no AreaEntity on the object or "
                        "above it; the tap buys nothing",
                        gameObject()->name));
        return;
    }
    Unlock();
}

void AreaClickHandler::Unlock() {
    AreaEntity* area = entity.get();
    if (!area) return;
    // Reaching the level is enough: `UnlockLv` 5 passes at level 5. Both refusals are silent and
    // come before the sound and the payment.
    if (ExpManager::Instance()->Level() < area->UnlockLv) return;
    if (!GameData::IsMoneyEnough(area->UnlockCost())) return;
    AudioController::PlayUI(WorldManager::Clips().Effect_station_unlock);
    GameData::MoneyConsume(area->UnlockCost());
    AreaManager::Instance()->Unlock(area->AreaId());
    engine::Transform* rooms = area->transform()->Find("Rooms");
    MoveCameraTo(rooms && rooms->childCount() > 0 ? rooms->GetChild(0) : nullptr);
}

void AreaClickHandler::MoveCameraTo(engine::Transform* firstRoom) {
    // Without a camera control the purchase stands and just the camera move is left out.
    if (auto* control = PerspectiveCameraControl::OfMainCamera("AreaClickHandler"))
        control->MoveCameraToBuilding(firstRoom);
}

ENGINE_REGISTER_COMPONENT(AreaClickHandler)
