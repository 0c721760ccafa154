// RoleState_President_Work: the president at the desk of station 0. Seated, with folders on the
// desk's pile, the president works through cycles of its work time; each completed cycle signs
// min(pile, max(1, floor(file x time / 60))) folders with station 0's file and time, pays the
// president's income for each, advances the top bar's signed-document counter and takes the
// folders off the pile. With an empty pile the president sits and the cycle waits. The
// cycle's time is kept across receptions. Left when the reception calls the president.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "framework/common/IFsmState.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class RoleEntity;
class StationEntity;

class RoleState_President_Work : public Kelvo::Common::IFsmState {
public:
    explicit RoleState_President_Work(RoleEntity* role);

    void OnEnter() override;
    void OnExit() override;
    void UpdateTick(float deltaTime) override;
    Kelvo::Common::FsmStateRequest ShouldExit() override;

    // Folders one completed cycle signs from a pile of `pile` at these rates.
    static int FoldersPerCycle(int pile, float file, float stationTime);

    engine::Ref<RoleEntity> role;
    float time = 0;  // seconds into the current signing cycle
    engine::Ref<StationEntity> stationEntity;
    engine::Ref<engine::Transform> foldersObjRoot;
    engine::Ref<engine::GameObject> openedFolder;
    engine::Ref<engine::GameObject> document;  // the "+{0}" pop-up

private:
    void Sign();
    void ShowSigning(bool signing);
    // Fires the seated trigger only when the pose changes (re-firing restarts nothing anyway).
    void Pose(std::string_view trigger);
    std::string_view pose_;
};
