// RoleState_Staff_Idle: the draw of the break's room and the visit it leads to.
#include "roles/RoleState_Staff_Idle.h"

#include "engine/core/Random.h"
#include "roles/RoleEntity.h"
#include "roles/RoleState_Room_Gym.h"
#include "roles/RoleState_Room_Lounge.h"
#include "roles/RoleState_Room_MeetingRoom.h"
#include "roles/RoleState_Room_Toilet.h"
#include "world/RoomManager.h"

// Turns one random draw into a room for the break and hands it over through RoleTargetRoom:
// OnEnter writes the field, and ShouldExit maps it to the matching visit state.
void RoleState_Staff_Idle::OnEnter() {
    if (!role) return;
    float r = engine::Random::Range(0.0f, 1.0f);
    std::vector<int> kinds = RoomManager::Instance()->BreakRoomTypes();
    if (r < toiletChance || kinds.empty()) {
        role->RoleTargetRoom = RoomType::Toilet;
        return;
    }
    // The empty list has returned above, so there is at least one kind here. With toiletChance 0.5
    // and three kinds, each kind gets 0.5 / 3, about 17 percent.
    int pick = engine::Random::Range(0, static_cast<int>(kinds.size()));
    role->RoleTargetRoom = static_cast<RoomType>(kinds[pick]);
}

Kelvo::Common::FsmStateRequest RoleState_Staff_Idle::ShouldExit() {
    if (!role) return std::nullopt;
    switch (role->RoleTargetRoom) {
        case RoomType::Toilet:
            return StateType<RoleState_Room_Toilet>();
        case RoomType::Lounge:
            return StateType<RoleState_Room_Lounge>();
        case RoomType::MeetingRoom:
            return StateType<RoleState_Room_MeetingRoom>();
        case RoomType::Gym:
            return StateType<RoleState_Room_Gym>();
        // Without a matching visit the worker stays in this state.
        default:
            return std::nullopt;
    }
}
