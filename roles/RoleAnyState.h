// RoleAnyStateOf<Machine>: the any-state of a role machine. It holds the machine's character and
// never forces a change, so a machine's states alone decide its course. Each machine has its own
// class of it (RoleFsm_President::RoleAnyState, RoleFsm_Staff::RoleAnyState,
// RoleFsm_Secretary::RoleAnyState).
#pragma once

#include "framework/common/IFsmAnyState.h"

class RoleEntity;

template <class Machine>
class RoleAnyStateOf : public Kelvo::Common::IFsmAnyState {
public:
    explicit RoleAnyStateOf(RoleEntity* role) : role(role) {}
    Kelvo::Common::FsmStateRequest ShouldExit() override { return std::nullopt; }
    RoleEntity* role;
};
