// RoleState_President_Reception: the president seated in the reception room while a guest is
// received. The reception asks for it (RoleTargetRoom ReceptionRooom) and ends it
// (RoleTargetRoom President), and the president walks back to the desk.
#pragma once

#include "engine/core/Ref.h"
#include "framework/common/IFsmState.h"

class RoleEntity;

class RoleState_President_Reception : public Kelvo::Common::IFsmState {
public:
    explicit RoleState_President_Reception(RoleEntity* role);

    // Walks to the reception's president seat; with no reception seat in the scene it logs and
    // the president stays where it is until called back.
    void OnEnter() override;
    void OnExit() override {}
    void UpdateTick(float deltaTime) override;
    Kelvo::Common::FsmStateRequest ShouldExit() override;

    engine::Ref<RoleEntity> role;
};
