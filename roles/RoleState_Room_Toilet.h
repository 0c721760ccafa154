// RoleState_Room_Toilet: a break's visit to the nearest toilet that is not full
// (RoomManager.FindClosestToilet), with the toilet icon; the spot plays "idle".
#pragma once

#include "roles/RoleState_Room_Base.h"

class RoleState_Room_Toilet : public RoleState_Room_Base {
public:
    using RoleState_Room_Base::RoleState_Room_Base;
    RoomEntity* GetRoom() override;
    std::shared_ptr<engine::Sprite> GetLocationIcon() override;
};
