// RoleState_Room_Gym: the room of its kind that RoomManager gives.
#include "roles/RoleState_Room_Gym.h"

#include "state/config/ConfigEnums.h"
#include "world/IconManager.h"
#include "world/RoomManager.h"

RoomEntity* RoleState_Room_Gym::GetRoom() {
    return RoomManager::Instance()->FindRoom(static_cast<int>(RoomType::Gym));
}

std::shared_ptr<engine::Sprite> RoleState_Room_Gym::GetLocationIcon() {
    return IconManager::Instance()->GetRoleLocationIcon(typeid(RoleState_Room_Gym));
}
