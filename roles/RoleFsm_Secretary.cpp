// RoleFsm_Secretary: the secretary's three states.
#include "roles/RoleFsm_Secretary.h"

#include <memory>
#include <vector>

#include "roles/RoleState_Secretary_Idle.h"
#include "roles/RoleState_Secretary_Put.h"
#include "roles/RoleState_Secretary_Take.h"

// Builds the secretary's round of waiting, taking and putting, and hands the states to the base
// machine. Idle has to stay first, as the list's order decides where the machine starts.
RoleFsm_Secretary::RoleFsm_Secretary(RoleEntity* role) {
    std::vector<std::unique_ptr<Kelvo::Common::IFsmState>> states;
    states.push_back(std::make_unique<RoleState_Secretary_Idle>(role));
    states.push_back(std::make_unique<RoleState_Secretary_Take>(role));
    states.push_back(std::make_unique<RoleState_Secretary_Put>(role));
    Init(std::move(states), std::make_unique<RoleAnyState>(role));
}
