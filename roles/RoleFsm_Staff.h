// RoleFsm_Staff: an office worker's machine, built by RoleFsmManager when the worker is
// spawned: working at its desk (RoleState_Staff_Work, the initial state), carrying a document
// to its station's pile (RoleState_Staff_PutFile), choosing a break (RoleState_Staff_Idle) and
// the room visits (RoleState_Room_Toilet, _Lounge, _MeetingRoom, _Gym).
#pragma once

#include "framework/common/Fsm.h"
#include "roles/RoleAnyState.h"

class RoleEntity;

class RoleFsm_Staff : public Kelvo::Common::Fsm {
public:
    explicit RoleFsm_Staff(RoleEntity* role);

    using RoleAnyState = RoleAnyStateOf<RoleFsm_Staff>;
};
