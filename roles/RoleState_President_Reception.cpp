// RoleState_President_Reception: the walk to the reception seat and back to work.
#include "roles/RoleState_President_Reception.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "roles/IReceptionSeats.h"
#include "roles/RoleEntity.h"
#include "roles/RoleState_President_Work.h"
#include "world/Registered.h"

// Walks the president to the seat published through IReceptionSeats, sits it down on arrival and
// then waits for RoleTargetRoom to call it back. The seat is read once on entry, so it must be in
// place before the reception changes RoleTargetRoom.
RoleState_President_Reception::RoleState_President_Reception(RoleEntity* role) : role(role) {}

void RoleState_President_Reception::OnEnter() {
    if (!role) return;
    role->ShowWorkCircle(false);
    IReceptionSeats* seats = Registered<IReceptionSeats>::Get();
    engine::Transform* seat = seats ? seats->seatPoint_Darvesk() : nullptr;
    if (!seat) {
        engine::Log::Error(
            "President: the reception has no seat for the president; "
            "the president stays where it is");
        return;
    }
    role->MoveToDestination(seat, false);
}

void RoleState_President_Reception::UpdateTick(float) {
    // StopMove clears IsMoving, so "sit" fires once per walk and not on every tick spent in the
    // seat.
    if (role && role->IsMoving() && role->IsArrived()) role->StopMove("sit");
}

Kelvo::Common::FsmStateRequest RoleState_President_Reception::ShouldExit() {
    if (role && role->RoleTargetRoom == RoomType::President)
        return StateType<RoleState_President_Work>();
    return std::nullopt;
}
