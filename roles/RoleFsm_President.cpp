// RoleFsm_President: the president's two states.
#include "roles/RoleFsm_President.h"

#include <memory>
#include <vector>

#include "roles/RoleState_President_Reception.h"
#include "roles/RoleState_President_Work.h"

// Registers the president's two states, the desk first because the machine starts in the first
// one. Each names the other by type in ShouldExit, so both must be registered.
RoleFsm_President::RoleFsm_President(RoleEntity* role) {
    std::vector<std::unique_ptr<Kelvo::Common::IFsmState>> states;
    states.push_back(std::make_unique<RoleState_President_Work>(role));
    states.push_back(std::make_unique<RoleState_President_Reception>(role));
    Init(std::move(states), std::make_unique<RoleAnyState>(role));
}
