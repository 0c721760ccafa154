// RoleState_Move: a character state that no machine holds; entering it only logs. Kept so that
// a machine can take it in.
#pragma once

#include "framework/common/IFsmState.h"

class RoleEntity;

class RoleState_Move : public Kelvo::Common::IFsmState {
public:
    explicit RoleState_Move(RoleEntity* role) : role(role) {}

    void OnEnter() override;
    void OnExit() override {}
    void UpdateTick(float) override {}
    Kelvo::Common::FsmStateRequest ShouldExit() override { return std::nullopt; }

    RoleEntity* role;
};
