// RoleFsm_Secretary: a secretary's machine, built by RoleFsmManager when the secretary is
// spawned: waiting at the desk for a station with folders (RoleState_Secretary_Idle, the
// initial state), collecting folders station by station (RoleState_Secretary_Take) and putting
// them on the president's desk (RoleState_Secretary_Put).
#pragma once

#include "framework/common/Fsm.h"
#include "roles/RoleAnyState.h"

class RoleEntity;

class RoleFsm_Secretary : public Kelvo::Common::Fsm {
public:
    explicit RoleFsm_Secretary(RoleEntity* role);

    using RoleAnyState = RoleAnyStateOf<RoleFsm_Secretary>;
};
