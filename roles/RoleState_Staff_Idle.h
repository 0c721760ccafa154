// RoleState_Staff_Idle: a worker on a break chooses where to go: the toilet at toiletChance
// (whether or not the building has one), otherwise one of the kinds of room a break can lead
// to, drawn evenly. The canteen, which has no visit, is never drawn; with no such room at all
// the toilet is chosen, whose visit then finds none and sends the worker back to work.
#pragma once

#include "engine/core/Ref.h"
#include "framework/common/IFsmState.h"

class RoleEntity;

class RoleState_Staff_Idle : public Kelvo::Common::IFsmState {
public:
    explicit RoleState_Staff_Idle(RoleEntity* role) : role(role) {}

    void OnEnter() override;
    void OnExit() override {}
    void UpdateTick(float) override {}
    Kelvo::Common::FsmStateRequest ShouldExit() override;

    engine::Ref<RoleEntity> role;
    float toiletChance = 0.5f;
};
