// RoleState_Secretary_Put: a secretary carries its whole load to the president's desk (the
// pile of station 0) and puts it down; then it goes idle. A desk with no "FolderPutNode" is
// logged and the load is put down where the secretary stands, so no folder is lost.
#pragma once

#include "engine/core/Ref.h"
#include "framework/common/IFsmState.h"

class RoleEntity;
class StationEntity;

class RoleState_Secretary_Put : public Kelvo::Common::IFsmState {
public:
    explicit RoleState_Secretary_Put(RoleEntity* role);

    void OnEnter() override;
    void OnExit() override {}
    void UpdateTick(float deltaTime) override;
    Kelvo::Common::FsmStateRequest ShouldExit() override;

    engine::Ref<RoleEntity> role;
    engine::Ref<StationEntity> stationEntity;  // station 0
};
