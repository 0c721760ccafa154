// RoleState_Room_MeetingRoom: the meeting and the return to the choice of a break.
#include "roles/RoleState_Room_MeetingRoom.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "roles/RoleEntity.h"
#include "roles/RoleState_Staff_Idle.h"
#include "state/config/ConfigEnums.h"
#include "world/IconManager.h"
#include "world/RoomEntity.h"
#include "world/RoomManager.h"

// Runs a meeting on the queue and spot logic of the ordinary room visits, with its own rule for
// the end. That signal is RoleState turning Idle, set when the spot's time is over or when there
// is no room to enter. BeginVisit and EndVisit keep the shared room records as for the other
// visits.
RoleState_Room_MeetingRoom::RoleState_Room_MeetingRoom(RoleEntity* role)
    : role(role),
      bubble_Location(role ? role->FindLocationBubble() : nullptr),
      location_Icon(role ? role->FindLocationIcon() : nullptr) {
    Init(RoleState_Room_Base::VisitStates<RoleState_LineUp, RoleState_Acting>(role),
         std::make_unique<RoleAnyState>(role));
}

void RoleState_Room_MeetingRoom::OnEnter() {
    if (!role) return;
    RoomEntity* room = RoomManager::Instance()->FindRoom(static_cast<int>(RoomType::MeetingRoom));
    auto icon =
        room ? IconManager::Instance()->GetRoleLocationIcon(typeid(RoleState_Room_MeetingRoom))
             : nullptr;
    if (!RoleState_Room_Base::BeginVisit(role.get(), room, bubble_Location.get(),
                                         location_Icon.get(), icon))
        role->RoleState = RoleState::Idle;
    // With a room, the queue state now sets RoleState to LineUp or Acting, which replaces an Idle
    // left from before that would end the meeting.
    Fsm::OnEnter();
}

Kelvo::Common::FsmStateRequest RoleState_Room_MeetingRoom::ShouldExit() {
    if (!role || role->RoleState != RoleState::Idle) return std::nullopt;
    RoleState_Room_Base::EndVisit(role.get());
    return StateType<RoleState_Staff_Idle>();
}

void RoleState_Room_MeetingRoom::OnExit() {
    Fsm::OnExit();
    ResetCurrentState();  // the next meeting starts in the queue
    // After a normal end ShouldExit has already done this; the call here covers a meeting broken
    // off from outside.
    if (role) RoleState_Room_Base::EndVisit(role.get());
    if (bubble_Location) bubble_Location->SetActive(false);
}

void RoleState_Room_MeetingRoom::RoleState_Acting::OnReachSpot() {
    role->StopMove("idle");
    role->ShowWorkCircle(true);
}

void RoleState_Room_MeetingRoom::RoleState_Acting::OnVisitDone() {
    // ShouldExit of the meeting reads RoleState, so RoleTargetRoom is left alone, unlike in the
    // base version.
    role->RoleState = RoleState::Idle;
}
