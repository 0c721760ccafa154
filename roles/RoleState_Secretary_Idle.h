// RoleState_Secretary_Idle: a secretary walks back to its desk and, walking or standing, asks
// the station manager every tick for a station with folders; the first one found (and
// claimed) sends it collecting.
#pragma once

#include "engine/core/Ref.h"
#include "framework/common/IFsmState.h"

namespace engine {
class GameObject;
}

class RoleEntity;

class RoleState_Secretary_Idle : public Kelvo::Common::IFsmState {
public:
    explicit RoleState_Secretary_Idle(RoleEntity* role);

    void OnEnter() override;
    void OnExit() override {}
    void UpdateTick(float deltaTime) override;
    Kelvo::Common::FsmStateRequest ShouldExit() override;

    engine::Ref<RoleEntity> role;
    int stationId = -1;  // the result of the latest search
    engine::Ref<engine::GameObject> bubble_Location;
};
