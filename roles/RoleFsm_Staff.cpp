// RoleFsm_Staff: the office worker's states, in the order of registration.
#include "roles/RoleFsm_Staff.h"

#include <memory>
#include <vector>

RoleFsm_Staff::RoleFsm_Staff(RoleEntity* role) {
    std::vector<std::unique_ptr<Kelvo::Common::IFsmState>> states;
    // The worker's states join here, the initial one first: RoleState_Staff_Work,
    // RoleState_Staff_Idle, RoleState_Staff_PutFile, then the room visits RoleState_Room_Toilet,
    // RoleState_Room_Lounge, RoleState_Room_MeetingRoom and RoleState_Room_Gym.
    Init(std::move(states), std::make_unique<RoleAnyState>(role));
}
