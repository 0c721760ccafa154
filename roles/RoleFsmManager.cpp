// RoleFsmManager: building the machines by job and the tick in its fixed order.
#include "roles/RoleFsmManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "roles/RoleEntity.h"
#include "roles/RoleFsm_President.h"
#include "roles/RoleFsm_Secretary.h"
#include "roles/RoleFsm_Staff.h"

// Turns each spawned character into a running machine and drives them all from Update through
// Tick. AddRole enters the first state at once, and states read the station and role ids there, so
// RoleEntity::Init has to come first. Staff and secretaries are added to their character list and
// machine list together, which keeps equal indices on the same person.
RoleFsmManager::RoleFsmManager() = default;
// Defined here, where the machine classes are complete; the header only forward-declares them, and
// unique_ptr needs the full type to delete one.
RoleFsmManager::~RoleFsmManager() = default;

void RoleFsmManager::AddRole(RoleEntity* role) {
    if (!role) return;
    switch (role->RoleJob) {
        case RoleJob::Secretary: {
            auto fsm = std::make_unique<RoleFsm_Secretary>(role);
            fsm->OnEnter();
            secretaries_.emplace_back(role);
            secretaryFsms_.push_back(std::move(fsm));
            break;
        }
        case RoleJob::Staff: {
            auto fsm = std::make_unique<RoleFsm_Staff>(role);
            if (fsm->StateCount() > 0) fsm->OnEnter();
            staff_.emplace_back(role);
            roleFsms_.push_back(std::move(fsm));
            break;
        }
        case RoleJob::President:
            if (president_ && president_.get() != role) {
                engine::Log::Error(fmt::format(
                    "RoleFsmManager: a second president '{}' was refused; '{}' stays at the desk",
                    role->gameObject()->name, president_->gameObject()->name));
                return;
            }
            // Building a new machine would throw away the current state and restart the
            // president's walk to the desk.
            if (president_) return;  // the same president again keeps its machine
            president_ = role;
            presidentFsm_ = std::make_unique<RoleFsm_President>(role);
            presidentFsm_->OnEnter();
            break;
    }
}

void RoleFsmManager::Tick(float deltaTime) {
    if (presidentFsm_) presidentFsm_->UpdateTick(deltaTime);
    for (auto& fsm : roleFsms_) fsm->UpdateTick(deltaTime);
    for (auto& fsm : secretaryFsms_) fsm->UpdateTick(deltaTime);
}

void RoleFsmManager::Update() {
    Tick(engine::Time::deltaTime());
}

ENGINE_REGISTER_COMPONENT(RoleFsmManager)
