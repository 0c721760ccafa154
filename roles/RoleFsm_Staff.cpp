// RoleFsm_Staff: the office worker's states, in the order of registration.
#include "roles/RoleFsm_Staff.h"

#include <memory>
#include <vector>

#include "roles/RoleEntity.h"
#include "roles/RoleState_Room_Gym.h"
#include "roles/RoleState_Room_Lounge.h"
#include "roles/RoleState_Room_MeetingRoom.h"
#include "roles/RoleState_Room_Toilet.h"
#include "roles/RoleState_Staff_Idle.h"
#include "roles/RoleState_Staff_PutFile.h"
#include "roles/RoleState_Staff_Work.h"

// Gathers the worker's desk, carrying, break and room states into one list and passes its
// ownership to the base machine along with the any-state.
RoleFsm_Staff::RoleFsm_Staff(RoleEntity* role) {
    std::vector<std::unique_ptr<Kelvo::Common::IFsmState>> states;
    // Must stay first: AddRole enters the machine right after construction, and the worker is to
    // begin at its desk.
    states.push_back(std::make_unique<RoleState_Staff_Work>(role));
    states.push_back(std::make_unique<RoleState_Staff_Idle>(role));
    states.push_back(std::make_unique<RoleState_Staff_PutFile>(role));
    // The room visits are separate states of this same machine, so a worker is in at most one room
    // at a time.
    states.push_back(std::make_unique<RoleState_Room_Toilet>(role));
    states.push_back(std::make_unique<RoleState_Room_Lounge>(role));
    states.push_back(std::make_unique<RoleState_Room_MeetingRoom>(role));
    states.push_back(std::make_unique<RoleState_Room_Gym>(role));
    Init(std::move(states), std::make_unique<RoleAnyState>(role));
}
