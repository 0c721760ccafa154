// RoleState_Room_Base: a worker's visit to a room (toilet, lounge, gym), a state of the
// worker's machine that is itself a small machine: RoleState_LineUp finds a free spot or waits
// in the room's queue, RoleState_Acting walks to the spot and spends the room's station time
// there with the work circle filling. The visit ends (back to RoleState_Staff_Work) when the
// time is over, or on the next tick when no room was found. The subclasses say how the room
// is found and which location icon the bubble shows.
//
// A spot is reserved the moment a visitor chooses it, and the visitor's acting state keeps that
// very spot until it frees it, so two visitors never share one; the visitor leaves the queue
// then too, so the next in line can take the next free spot without waiting for the walk. A
// visit left early frees its spot and its place in the queue.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/common/Fsm.h"
#include "framework/common/IFsmAnyState.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class RoleEntity;
class RoomEntity;

class RoleState_Room_Base : public Kelvo::Common::Fsm {
public:
    explicit RoleState_Room_Base(RoleEntity* role);

    void OnEnter() override;
    void OnExit() override;
    Kelvo::Common::FsmStateRequest ShouldExit() override;
    virtual RoomEntity* GetRoom() { return nullptr; }
    virtual std::shared_ptr<engine::Sprite> GetLocationIcon() { return nullptr; }

    engine::Ref<RoleEntity> role;
    engine::Ref<engine::GameObject> bubble_Location;
    engine::Ref<engine::Image> location_Icon;

    class RoleState_Acting;

    // Takes the lowest free spot when there is one, else joins the queue and moves up with it;
    // only the queue's head takes a spot that comes free.
    class RoleState_LineUp : public Kelvo::Common::IFsmState {
    public:
        explicit RoleState_LineUp(RoleEntity* role);
        void Pair(RoleState_Acting* acting) { acting_ = acting; }

        void OnEnter() override;
        void OnExit() override {}
        void UpdateTick(float deltaTime) override;
        Kelvo::Common::FsmStateRequest ShouldExit() override;

        engine::Ref<RoleEntity> role;
        engine::Ref<RoomEntity> room;
        int lineUpIndex = 0;  // the place in the queue as last seen

    private:
        // Reserves the spot for the acting state and walks to it.
        void GoToSpot(int spot);
        RoleState_Acting* acting_ = nullptr;
    };

    // Walks to the reserved spot and stays the room's station time there.
    class RoleState_Acting : public Kelvo::Common::IFsmState {
    public:
        explicit RoleState_Acting(RoleEntity* role);
        void Pair(RoleState_LineUp* lineUp) { lineUp_ = lineUp; }

        void OnEnter() override;
        void OnExit() override;
        void UpdateTick(float deltaTime) override;
        Kelvo::Common::FsmStateRequest ShouldExit() override;

        engine::Ref<RoleEntity> role;
        engine::Ref<RoomEntity> room;
        float actionTime = 0;  // length of the visit
        float time = 0;        // seconds spent at the spot
        int spotId = -1;       // the reserved spot, -1 when none

    protected:
        // At the spot: the room's animation, the bubble hidden, the circle shown from empty.
        virtual void OnReachSpot();
        // The time is over (the spot is already free): the visit ends.
        virtual void OnVisitDone();
        engine::Ref<engine::GameObject> bubble_;

    private:
        void FreeSpot();
        RoleState_LineUp* lineUp_ = nullptr;
        bool done_ = false;
    };

    // Holds the character and never forces a change.
    class RoleAnyState : public Kelvo::Common::IFsmAnyState {
    public:
        explicit RoleAnyState(RoleEntity* role);
        Kelvo::Common::FsmStateRequest ShouldExit() override { return std::nullopt; }
        engine::Ref<RoleEntity> role;
    };

    // The two inner states of a visit, queue first, paired with each other.
    template <class LineUp, class Acting>
    static std::vector<std::unique_ptr<Kelvo::Common::IFsmState>> VisitStates(RoleEntity* role) {
        auto lineUp = std::make_unique<LineUp>(role);
        auto acting = std::make_unique<Acting>(role);
        lineUp->Pair(acting.get());
        acting->Pair(lineUp.get());
        std::vector<std::unique_ptr<Kelvo::Common::IFsmState>> states;
        states.push_back(std::move(lineUp));
        states.push_back(std::move(acting));
        return states;
    }
    // The start of a visit shared with the meeting room: the character's entry in RoomManager's
    // RoleRoomDic (also without a room) and, with a room, the bubble with `icon` shown and the
    // work circle hidden. Returns whether there is a room.
    static bool BeginVisit(RoleEntity* role, RoomEntity* room, engine::GameObject* bubble,
                           engine::Image* icon, std::shared_ptr<engine::Sprite> sprite);
    // The end of a visit: out of the room's queue and RoomManager's RoleRoomDic.
    static void EndVisit(RoleEntity* role);
};
