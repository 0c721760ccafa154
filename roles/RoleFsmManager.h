// RoleFsmManager: the scene singleton that takes every character its station spawns, sorted by
// job (the president, the office workers and the secretaries, each in spawn order). It is the
// place where each character's state machine is built and ticked once per frame, the
// president's first, then the staff, then the secretaries; the machines join it with the
// characters' states.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/common/SingletonMono.h"

class RoleEntity;

class RoleFsmManager : public Kelvo::Common::SingletonMono<RoleFsmManager> {
public:
    // Takes a newly spawned (and initialised) character. A second president is refused with an
    // error and the first one kept: the desk has one president.
    void AddRole(RoleEntity* role);

    RoleEntity* President() const { return president_.get(); }
    const std::vector<engine::Ref<RoleEntity>>& Staff() const { return staff_; }
    const std::vector<engine::Ref<RoleEntity>>& Secretaries() const { return secretaries_; }

private:
    engine::Ref<RoleEntity> president_;
    std::vector<engine::Ref<RoleEntity>> staff_;        // spawn order
    std::vector<engine::Ref<RoleEntity>> secretaries_;  // spawn order
};
