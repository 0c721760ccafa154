// RoleState_Room_Lounge: a break's visit to the first lounge, with the lounge icon; the spot plays
// "room_Lounge".
#pragma once

#include "roles/RoleState_Room_Base.h"

class RoleState_Room_Lounge : public RoleState_Room_Base {
public:
    using RoleState_Room_Base::RoleState_Room_Base;
    RoomEntity* GetRoom() override;
    std::shared_ptr<engine::Sprite> GetLocationIcon() override;
};
