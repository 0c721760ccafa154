// RoleState_Secretary_Idle: back to the desk, then the search for folders.
#include "roles/RoleState_Secretary_Idle.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "roles/RoleEntity.h"
#include "roles/RoleState_Secretary_Take.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

// Brings a secretary back to its desk while looking for the next pile to collect. OnEnter starts
// the walk, UpdateTick ends it and stores the search result in stationId, and ShouldExit turns a
// result other than -1 into the change to collecting.
RoleState_Secretary_Idle::RoleState_Secretary_Idle(RoleEntity* role)
    : role(role), bubble_Location(role ? role->FindLocationBubble() : nullptr) {}

void RoleState_Secretary_Idle::OnEnter() {
    if (!role) return;
    if (bubble_Location) bubble_Location->SetActive(false);
    role->ShowWorkCircle(false);
    StationEntity* station = StationManager::Instance()->GetStation(role->StationId());
    engine::Transform* desks = station ? station->transform()->Find("EntityNode") : nullptr;
    // RoleId is the index of the desk under EntityNode: with 3 desks, 0 to 2 are valid and 3 is
    // logged.
    if (!desks || role->RoleId() >= desks->childCount()) {
        engine::Log::Error(
            fmt::format("Secretary '{}': station {} has no desk {} under "
                        "EntityNode; the secretary waits where it is",
                        role->gameObject()->name, role->StationId(), role->RoleId()));
        return;
    }
    role->MoveToDestination(desks->GetChild(role->RoleId()), false);
}

void RoleState_Secretary_Idle::UpdateTick(float) {
    if (!role) return;
    if (role->IsMoving() && role->IsArrived()) role->StopMove("idle");
    // The search does not wait for the walk to end, so a secretary can be sent off halfway to its
    // desk. The collecting state reads its station from the manager's SecretaryOfficeDic, not from
    // this field.
    stationId = StationManager::Instance()->GetStationHaveFolders(role.get());
}

Kelvo::Common::FsmStateRequest RoleState_Secretary_Idle::ShouldExit() {
    if (stationId != -1) return StateType<RoleState_Secretary_Take>();
    return std::nullopt;
}
