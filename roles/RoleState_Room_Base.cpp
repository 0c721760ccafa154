// RoleState_Room_Base: the visit, its queue and its spot.
#include "roles/RoleState_Room_Base.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "roles/RoleEntity.h"
#include "roles/RoleState_Staff_Work.h"
#include "world/RoomEntity.h"
#include "world/RoomManager.h"
#include "world/StationEntity.h"

using Kelvo::Common::FsmStateRequest;

// Both inner states are built for the same role and paired before Init takes them, so the queue
// can hand over the spot number and each can name the other as the next state. The bubble and icon
// are looked up once here and may be null, which later uses check.
RoleState_Room_Base::RoleState_Room_Base(RoleEntity* role)
    : role(role),
      bubble_Location(role ? role->FindLocationBubble() : nullptr),
      location_Icon(role ? role->FindLocationIcon() : nullptr) {
    Init(VisitStates<RoleState_LineUp, RoleState_Acting>(role),
         std::make_unique<RoleAnyState>(role));
}

bool RoleState_Room_Base::BeginVisit(RoleEntity* role, RoomEntity* room, engine::GameObject* bubble,
                                     engine::Image* icon, std::shared_ptr<engine::Sprite> sprite) {
    // The room goes into RoleRoomDic before the inner machine starts, because both inner states
    // look it up there with RoomOf instead of being handed it.
    RoomManager::Instance()->RoleRoomDic[role] = room;
    if (!room) return false;
    if (bubble) bubble->SetActive(true);
    if (icon) icon->SetSprite(std::move(sprite));
    role->ShowWorkCircle(false);
    return true;
}

void RoleState_Room_Base::EndVisit(RoleEntity* role) {
    RoomManager* rooms = RoomManager::Instance();
    // The room has to be looked up before the erase; the other way round the worker would keep its
    // place in the queue. A normal end comes through here twice, from ShouldExit and then from
    // OnExit.
    if (RoomEntity* room = rooms->RoomOf(role)) room->LeaveLineUp(role);
    rooms->RoleRoomDic.erase(role);
}

void RoleState_Room_Base::OnEnter() {
    if (!role) return;
    role->RoleState = RoleState::Idle;
    // GetRoom is asked once per visit, so a room drawn at random stays the same for the queue, the
    // spot and the end of the visit.
    RoomEntity* room = GetRoom();
    if (!BeginVisit(role.get(), room, bubble_Location.get(), location_Icon.get(),
                    room ? GetLocationIcon() : nullptr))
        role->RoleTargetRoom = RoomType::None;  // nothing to visit: back to work next tick
    Fsm::OnEnter();
}

// RoleTargetRoom is the end signal: OnVisitDone sets it to None when the time is over, and OnEnter
// does so when there is no room.
FsmStateRequest RoleState_Room_Base::ShouldExit() {
    if (!role || role->RoleTargetRoom != RoomType::None) return std::nullopt;
    ResetCurrentState();
    EndVisit(role.get());
    return StateType<RoleState_Staff_Work>();
}

void RoleState_Room_Base::OnExit() {
    Fsm::OnExit();
    ResetCurrentState();
    if (role) EndVisit(role.get());
    // OnReachSpot hides the bubble too, but a visit cut short during the wait or the walk never
    // gets that far.
    if (bubble_Location) bubble_Location->SetActive(false);
}

RoleState_Room_Base::RoleAnyState::RoleAnyState(RoleEntity* role) : role(role) {}

// --- Queue ----------------------------------------------------------------------------------

RoleState_Room_Base::RoleState_LineUp::RoleState_LineUp(RoleEntity* role) : role(role) {}

void RoleState_Room_Base::RoleState_LineUp::OnEnter() {
    room = role ? RoomManager::Instance()->RoomOf(role.get()) : nullptr;
    if (!room) return;
    int spot = room->GetFreeSpot();
    if (spot >= 0) {
        GoToSpot(spot);
        return;
    }
    // Any state but Acting keeps UpdateTick running, so the visitor goes on watching its place and
    // the free spots.
    role->RoleState = RoleState::LineUp;
    room->JoinLineUp(role.get());
    lineUpIndex = room->LineUpIndexOf(role.get());
    role->MoveToDestination(room->GetLineUpTrans(lineUpIndex), false);
}

void RoleState_Room_Base::RoleState_LineUp::GoToSpot(int spot) {
    // The spot is the visitor's from now on, so its place in the queue goes to the next in line
    // at once: a queue held up for every walk from its head to a spot would leave spots empty
    // while dozens wait.
    room->SetSpotTaken(spot, true);
    room->LeaveLineUp(role.get());
    // The number must be handed over before the switch, since the acting state sends a visitor
    // with spotId -1 back to the queue.
    if (acting_) acting_->spotId = spot;
    role->RoleState = RoleState::Acting;
    role->MoveToDestination(room->ActionTrans(spot), false);
}

void RoleState_Room_Base::RoleState_LineUp::UpdateTick(float) {
    // Once a spot is reserved, nothing more happens here until the switch; going on could reserve
    // a second one.
    if (!room || !role || role->RoleState == RoleState::Acting) return;
    if (role->IsMoving() && role->IsArrived()) role->StopMove("idle");
    room->LeaveLineUp(nullptr);  // characters destroyed while queuing give up their places
    // This tests the place seen on an earlier tick. A visitor moving up from 1 to 0 stores 0 and
    // starts walking now, and looks for a spot on the next tick.
    if (lineUpIndex == 0) {
        int spot = room->GetFreeSpot();
        if (spot >= 0) {
            GoToSpot(spot);
            return;
        }
    }
    int i = room->LineUpIndexOf(role.get());
    if (i == lineUpIndex) return;
    lineUpIndex = i;
    // A visitor beyond the last waiting point stays where it is: with 5 points, place 4 gets a
    // walk and place 5 does not. The new place is stored all the same.
    if (i < 0 || i >= static_cast<int>(room->LineUpTrans().size())) return;
    role->MoveToDestination(room->GetLineUpTrans(i), false);
}

FsmStateRequest RoleState_Room_Base::RoleState_LineUp::ShouldExit() {
    // typeid of the object gives its actual class, so in a meeting this asks for the meeting
    // room's own acting state and not the base one.
    if (role && room && role->RoleState == RoleState::Acting && acting_)
        return std::type_index(typeid(*acting_));
    return std::nullopt;
}

// --- Spot -----------------------------------------------------------------------------------

RoleState_Room_Base::RoleState_Acting::RoleState_Acting(RoleEntity* role)
    : role(role), bubble_(role ? role->FindLocationBubble() : nullptr) {}

void RoleState_Room_Base::RoleState_Acting::OnEnter() {
    room = role ? RoomManager::Instance()->RoomOf(role.get()) : nullptr;
    // The same object serves every visit, so the clock and the done flag start afresh.
    time = 0;
    done_ = false;
    actionTime = 0;
    if (!room) return;
    if (auto* station = room->GetComponent<StationEntity>())
        actionTime = station->Time();
    else
        engine::Log::Error(
            fmt::format("Room '{}': no StationEntity beside it; visits there end "
                        "at once",
                        room->gameObject()->name));
    // spotId is the spot the queue reserved for this visitor.
}

void RoleState_Room_Base::RoleState_Acting::UpdateTick(float deltaTime) {
    if (!role || done_) return;
    // Without a reservation or a room there is nowhere to go; LineUp makes ShouldExit return to
    // the queue.
    if (spotId < 0 || !room) {
        role->RoleState = RoleState::LineUp;
        return;
    }
    if (role->IsMoving()) {
        if (role->IsArrived()) OnReachSpot();
        return;
    }
    // For a visit of 4 seconds and ticks of 1.5, time runs 1.5, 3, 4.5; the last fill would be
    // 1.125 and is capped at 1, and the next tick ends the visit. A length of 0 skips this branch
    // and its division.
    if (time < actionTime) {
        time += deltaTime;
        role->SetWorkFill(std::min(1.0f, time / actionTime));
        return;
    }
    FreeSpot();
    // FreeSpot has just set spotId to -1, so without this flag another tick before the exit would
    // send the visitor back to the queue.
    done_ = true;
    OnVisitDone();
}

void RoleState_Room_Base::RoleState_Acting::OnReachSpot() {
    role->StopMoveAndPlayAction();
    if (bubble_) bubble_->SetActive(false);
    // The fill is emptied before the circle appears, so the last visit's fill does not show.
    role->SetWorkFill(0);
    role->ShowWorkCircle(true);
}

void RoleState_Room_Base::RoleState_Acting::OnVisitDone() {
    role->RoleTargetRoom = RoomType::None;
    role->ShowWorkCircle(false);
}

void RoleState_Room_Base::RoleState_Acting::FreeSpot() {
    if (room && spotId >= 0) room->SetSpotTaken(spotId, false);
    // Clearing the number makes a second call harmless: OnExit frees again after a normal end,
    // when the spot may already belong to someone else.
    spotId = -1;
}

void RoleState_Room_Base::RoleState_Acting::OnExit() {
    FreeSpot();  // a visit left before its end gives its spot back
    if (role) role->ShowWorkCircle(false);
}

FsmStateRequest RoleState_Room_Base::RoleState_Acting::ShouldExit() {
    if (role && role->RoleState == RoleState::LineUp && lineUp_)
        return std::type_index(typeid(*lineUp_));
    return std::nullopt;
}
