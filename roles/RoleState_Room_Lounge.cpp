// RoleState_Room_Lounge: the room of its kind that RoomManager gives.
#include "roles/RoleState_Room_Lounge.h"

#include "state/config/ConfigEnums.h"
#include "world/IconManager.h"
#include "world/RoomManager.h"

RoomEntity* RoleState_Room_Lounge::GetRoom() {
    return RoomManager::Instance()->FindRoom(static_cast<int>(RoomType::Lounge));
}

std::shared_ptr<engine::Sprite> RoleState_Room_Lounge::GetLocationIcon() {
    return IconManager::Instance()->GetRoleLocationIcon(typeid(RoleState_Room_Lounge));
}
