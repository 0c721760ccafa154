// RoleState_Staff_Work: the walk to the work place, the work cycle and what follows it.
#include "roles/RoleState_Staff_Work.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "roles/RoleEntity.h"
#include "roles/RoleState_Staff_Idle.h"
#include "roles/RoleState_Staff_PutFile.h"
#include "state/GameData.h"
#include "world/RoomManager.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

// Runs the pay cycle at the work place and picks what follows it. OnEnter resets both signals that
// ShouldExit reads, RoleTargetRoom and RoleState, since a leftover value would send the worker out
// at once. UpdateTick then walks, counts time and calls EndCycle, which sets one of the signals or
// neither.
void RoleState_Staff_Work::OnEnter() {
    time = 0;
    if (!role) return;
    role->RoleTargetRoom = RoomType::None;
    role->ShowWorkCircle(false);
    role->RoleState = RoleState::Acting;
    StationEntity* station = StationManager::Instance()->GetStation(role->StationId());
    engine::Transform* places = station ? station->transform()->Find("EntityNode") : nullptr;
    // RoleId is a zero-based child index: with four places, 0 to 3 are accepted and 4 is logged.
    if (!places || role->RoleId() >= places->childCount()) {
        engine::Log::Error(fmt::format(
            "Worker '{}': station {} has no work place {} under EntityNode; it works where it "
            "stands",
            role->gameObject()->name, role->StationId(), role->RoleId()));
        return;
    }
    role->MoveToDestination(places->GetChild(role->RoleId()), false);
}

void RoleState_Staff_Work::UpdateTick(float deltaTime) {
    if (!role) return;
    if (role->IsMoving()) {
        if (role->IsArrived()) role->StopMove("work");
        return;
    }
    if (time < role->ArrestTime()) {
        time += deltaTime;
        return;
    }
    EndCycle();
}

void RoleState_Staff_Work::EndCycle() {
    GameData::MoneyIncrease(role->IncomeMoney());
    // Subtracting keeps the overshoot for the next cycle: with a cycle time of 5, a time of 5.2
    // leaves 0.2.
    time -= role->ArrestTime();
    role->PlayMoneyFx();
    StationEntity* station = StationManager::Instance()->GetStation(role->StationId());
    if (station && station->StoredFiles >= 1) {
        station->StoredFiles -= 1;
        // Returning after this skips the break draw, so one cycle requests at most one of the two
        // exits.
        role->RoleTargetRoom = RoomType::President;
        return;
    }
    // The break draws among the rooms that have a visit, so the test uses the same filter.
    float r = engine::Random::Range(0.0f, 1.0f);
    // At workChance 0.8 about one cycle in five passes the draw.
    if (r >= workChance && RoomManager::Instance()->HasBreakRoom())
        role->RoleState = RoleState::Idle;
}

Kelvo::Common::FsmStateRequest RoleState_Staff_Work::ShouldExit() {
    if (!role) return std::nullopt;
    if (role->RoleState == RoleState::Idle) return StateType<RoleState_Staff_Idle>();
    if (role->RoleTargetRoom == RoomType::President) return StateType<RoleState_Staff_PutFile>();
    return std::nullopt;
}
