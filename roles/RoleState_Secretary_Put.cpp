// RoleState_Secretary_Put: the walk to the president's desk and the delivery.
#include "roles/RoleState_Secretary_Put.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "roles/RoleEntity.h"
#include "roles/RoleState_Secretary_Idle.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

// Delivers a secretary's load to station 0, with RoleState marking the progress. It is Acting from
// OnEnter until UpdateTick has handed the folders over, then Idle, which ShouldExit answers with
// the return to the desk.
RoleState_Secretary_Put::RoleState_Secretary_Put(RoleEntity* role) : role(role) {}

void RoleState_Secretary_Put::OnEnter() {
    if (!role) return;
    role->RoleState = RoleState::Acting;
    stationEntity = StationManager::Instance()->GetStation(0);
    engine::Transform* point = stationEntity ? stationEntity->FolderPutNode() : nullptr;
    if (!point) {
        engine::Log::Error(
            "President's desk: no FolderPutNode; the secretary puts its folders down where it "
            "stands");
        role->StopMove("idle_hand_take");  // standing: the next update delivers
        return;
    }
    role->MoveToDestination(point, true);
}

void RoleState_Secretary_Put::UpdateTick(float) {
    // Idle means the delivery is done, so it is not repeated if another tick comes before the
    // change of state.
    if (!role || role->RoleState == RoleState::Idle) return;
    if (role->IsMoving()) {
        if (role->IsArrived()) role->StopMove("idle_hand_take");
        // The tick of arrival only stops the walk; the folders are put down on the next one, when
        // the secretary is standing.
        return;
    }
    if (stationEntity) stationEntity->PutAllFolderFromSecretary(role.get());
    role->RoleState = RoleState::Idle;
}

Kelvo::Common::FsmStateRequest RoleState_Secretary_Put::ShouldExit() {
    if (role && role->RoleState == RoleState::Idle) return StateType<RoleState_Secretary_Idle>();
    return std::nullopt;
}
