// RoleFsmManager: characters by job, in spawn order.
#include "roles/RoleFsmManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "roles/RoleEntity.h"

void RoleFsmManager::AddRole(RoleEntity* role) {
    if (!role) return;
    switch (role->RoleJob) {
        case RoleJob::Secretary:
            secretaries_.emplace_back(role);
            break;
        case RoleJob::Staff:
            staff_.emplace_back(role);
            break;
        case RoleJob::President:
            if (president_ && president_.get() != role) {
                engine::Log::Error(fmt::format(
                    "RoleFsmManager: a second president '{}' was refused; '{}' stays at the desk",
                    role->gameObject()->name, president_->gameObject()->name));
                return;
            }
            president_ = role;
            break;
    }
}

ENGINE_REGISTER_COMPONENT(RoleFsmManager)
