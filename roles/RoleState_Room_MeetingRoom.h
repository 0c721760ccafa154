// RoleState_Room_MeetingRoom: a break's visit to the first meeting room. It queues and takes
// a spot as the other visits do, but at the spot the worker only stands ("idle") with its
// bubble still shown, and when the station time is over it goes back to choosing a break
// (RoleState_Staff_Idle) rather than to work. With no meeting room it does so on the next tick.
#pragma once

#include "roles/RoleState_Room_Base.h"

class RoleState_Room_MeetingRoom : public Kelvo::Common::Fsm {
public:
    explicit RoleState_Room_MeetingRoom(RoleEntity* role);

    void OnEnter() override;
    void OnExit() override;
    Kelvo::Common::FsmStateRequest ShouldExit() override;

    engine::Ref<RoleEntity> role;
    engine::Ref<engine::GameObject> bubble_Location;
    engine::Ref<engine::Image> location_Icon;

    class RoleState_LineUp : public RoleState_Room_Base::RoleState_LineUp {
    public:
        using RoleState_Room_Base::RoleState_LineUp::RoleState_LineUp;
    };

    class RoleState_Acting : public RoleState_Room_Base::RoleState_Acting {
    public:
        using RoleState_Room_Base::RoleState_Acting::RoleState_Acting;

    protected:
        void OnReachSpot() override;
        void OnVisitDone() override;
    };

    using RoleAnyState = RoleState_Room_Base::RoleAnyState;
};
