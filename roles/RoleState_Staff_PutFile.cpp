// RoleState_Staff_PutFile: the walk to the pile and the folder put down.
#include "roles/RoleState_Staff_PutFile.h"

#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "roles/RoleEntity.h"
#include "roles/RoleState_Room_President.h"
#include "roles/RoleState_Staff_Work.h"
#include "world/IconManager.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

// Carries one folder to the station's pile in two phases told apart by IsMoving: OnEnter starts
// the walk, and UpdateTick first stops the worker on arrival and in a later tick adds the folder.
// RoleTargetRoom is the shared signal: it must be something other than None on entry, and None
// marks the delivery as done for ShouldExit.
RoleState_Staff_PutFile::RoleState_Staff_PutFile(RoleEntity* role)
    : role(role),
      bubble_Location(role ? role->FindLocationBubble() : nullptr),
      location_Icon(role ? role->FindLocationIcon() : nullptr) {}

void RoleState_Staff_PutFile::OnEnter() {
    if (!role) return;
    role->RoleState = RoleState::Acting;
    StationEntity* station = StationManager::Instance()->GetStation(role->StationId());
    engine::Transform* point = station ? station->transform()->Find("FolderPutNode") : nullptr;
    if (point) {
        role->MoveToDestination(point, true);
    } else {
        engine::Log::Error(fmt::format(
            "Worker '{}': station {} has no FolderPutNode; the folder goes on the pile from "
            "where the worker stands",
            role->gameObject()->name, role->StationId()));
        role->StopMove("idle_hand_take");  // standing: the next update puts the folder down
    }
    if (engine::Transform* tool = role->Tool()) tool->gameObject()->SetActive(true);
    if (bubble_Location) bubble_Location->SetActive(true);
    if (location_Icon)
        location_Icon->SetSprite(
            IconManager::Instance()->GetRoleLocationIcon(typeid(RoleState_Room_President)));
    role->ShowWorkCircle(false);
}

void RoleState_Staff_PutFile::UpdateTick(float) {
    // None means the folder is already down, so a further tick before the state changes adds no
    // second one.
    if (!role || role->RoleTargetRoom == RoomType::None) return;
    if (role->IsMoving()) {
        if (role->IsArrived()) role->StopMove("idle_hand_take");
        return;
    }
    if (engine::Transform* tool = role->Tool()) tool->gameObject()->SetActive(false);
    // Without a station no pile grows, but the target is still cleared below, so the worker
    // returns to work.
    if (StationEntity* station = StationManager::Instance()->GetStation(role->StationId()))
        station->PutNewFolder();
    role->RoleTargetRoom = RoomType::None;
}

void RoleState_Staff_PutFile::OnExit() {
    // Only the bubble is hidden here, because UpdateTick hides the tool when the folder goes down.
    if (bubble_Location) bubble_Location->SetActive(false);
}

Kelvo::Common::FsmStateRequest RoleState_Staff_PutFile::ShouldExit() {
    if (role && role->RoleTargetRoom == RoomType::None) return StateType<RoleState_Staff_Work>();
    return std::nullopt;
}
