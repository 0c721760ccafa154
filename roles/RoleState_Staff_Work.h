// RoleState_Staff_Work: an office worker walks to its work place (child RoleId of its
// station's "EntityNode") and works there in cycles of its cycle time, counted only while it
// stands at its place and from 0 on every return. Each completed cycle pays its income; then,
// with a whole stored document waiting at the station, the worker takes it to carry to the
// pile, and otherwise, at a draw of at least workChance and with a room a break can lead to,
// it takes a break.
#pragma once

#include "engine/core/Ref.h"
#include "framework/common/IFsmState.h"

class RoleEntity;

class RoleState_Staff_Work : public Kelvo::Common::IFsmState {
public:
    explicit RoleState_Staff_Work(RoleEntity* role) : role(role) {}

    void OnEnter() override;
    void OnExit() override {}
    void UpdateTick(float deltaTime) override;
    Kelvo::Common::FsmStateRequest ShouldExit() override;

    engine::Ref<RoleEntity> role;
    float time = 0;  // seconds of the running cycle
    float workChance = 0.8f;

private:
    void EndCycle();
};
