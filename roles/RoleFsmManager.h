// RoleFsmManager: the scene singleton that builds a state machine for every character its
// station spawns, by job, and ticks them once per frame on scaled game time while enabled: the
// president's first, then every office worker's in spawn order, then every secretary's in spawn
// order. A machine makes at most one change of state a tick and then runs the update of the
// state that is current, so a folder a worker puts on a pile is seen by a secretary in the same
// frame. Characters are spawned by the start-up, taps, upgrades and the guide, never from
// inside a tick, so the lists do not change while they are walked.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/common/SingletonMono.h"

class RoleEntity;
class RoleFsm_President;
class RoleFsm_Secretary;
class RoleFsm_Staff;

class RoleFsmManager : public Kelvo::Common::SingletonMono<RoleFsmManager> {
public:
    RoleFsmManager();
    ~RoleFsmManager() override;

    // Builds and enters the machine of a newly spawned (and initialised) character; its first
    // state's entry runs at once, also while the manager is disabled. A second president is
    // refused with an error and the first one kept: the desk has one president.
    void AddRole(RoleEntity* role);
    // One tick of every machine, in the order above.
    void Tick(float deltaTime);

    RoleEntity* President() const { return president_.get(); }
    const std::vector<engine::Ref<RoleEntity>>& Staff() const { return staff_; }
    const std::vector<engine::Ref<RoleEntity>>& Secretaries() const { return secretaries_; }

    RoleFsm_President* presidentFsm() const { return presidentFsm_.get(); }
    const std::vector<std::unique_ptr<RoleFsm_Staff>>& roleFsms() const { return roleFsms_; }
    const std::vector<std::unique_ptr<RoleFsm_Secretary>>& secretaryFsms() const {
        return secretaryFsms_;
    }

protected:
    void Update() override;

private:
    engine::Ref<RoleEntity> president_;
    std::unique_ptr<RoleFsm_President> presidentFsm_;
    std::vector<engine::Ref<RoleEntity>> staff_;  // spawn order, one per machine below
    std::vector<std::unique_ptr<RoleFsm_Staff>> roleFsms_;
    std::vector<engine::Ref<RoleEntity>> secretaries_;
    std::vector<std::unique_ptr<RoleFsm_Secretary>> secretaryFsms_;
};
