// RoleState_Move: the entry log.
#include "roles/RoleState_Move.h"

#include "engine/core/Log.h"

void RoleState_Move::OnEnter() {
    engine::Log::Info("Enter Idle State");
}
