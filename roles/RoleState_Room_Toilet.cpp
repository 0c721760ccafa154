// RoleState_Room_Toilet: the nearest toilet.
#include "roles/RoleState_Room_Toilet.h"

#include "roles/RoleEntity.h"
#include "world/IconManager.h"
#include "world/RoomManager.h"

// Supplies the base visit with a toilet chosen from where the worker stands as the visit starts;
// the base OnEnter has checked role by then.
RoomEntity* RoleState_Room_Toilet::GetRoom() {
    return RoomManager::Instance()->FindClosestToilet(role->transform()->position());
}

std::shared_ptr<engine::Sprite> RoleState_Room_Toilet::GetLocationIcon() {
    return IconManager::Instance()->GetRoleLocationIcon(typeid(RoleState_Room_Toilet));
}
