// RoleFsm_President: the president's machine, built by RoleFsmManager when the president is
// spawned: at the desk signing (RoleState_President_Work, the initial state), or seated in the
// reception room while a guest is received (RoleState_President_Reception).
#pragma once

#include "framework/common/Fsm.h"
#include "roles/RoleAnyState.h"

class RoleEntity;

class RoleFsm_President : public Kelvo::Common::Fsm {
public:
    explicit RoleFsm_President(RoleEntity* role);

    using RoleAnyState = RoleAnyStateOf<RoleFsm_President>;
};
