// RoleState_Room_Gym: a break's visit to a gym drawn at random, with the gym icon; the spot plays
// "room_Gym".
#pragma once

#include "roles/RoleState_Room_Base.h"

class RoleState_Room_Gym : public RoleState_Room_Base {
public:
    using RoleState_Room_Base::RoleState_Room_Base;
    RoomEntity* GetRoom() override;
    std::shared_ptr<engine::Sprite> GetLocationIcon() override;
};
