// RoleFsm_Staff: an office worker's machine, built by RoleFsmManager when the worker is
// spawned. Its states (work, break, carrying a document, room visits) are registered by the
// constructor in RoleFsm_Staff.cpp, the first being the initial one; a machine with no state
// registered yet is kept by the manager but not entered or ticked, and the worker stands at its
// work place.
#pragma once

#include "framework/common/Fsm.h"
#include "roles/RoleAnyState.h"

class RoleEntity;

class RoleFsm_Staff : public Kelvo::Common::Fsm {
public:
    explicit RoleFsm_Staff(RoleEntity* role);

    using RoleAnyState = RoleAnyStateOf<RoleFsm_Staff>;
};
