// RoleState_Secretary_Take: a secretary collects folders. It walks to the claimed station's
// "FolderPutNode", takes what still fits in its hands (the whole pile when it fits), and goes
// on along its station's take order while it has room and a station has folders; a pile that
// empties before it arrives sends it on at once. When it is full or no station is left the
// claim is released and the secretary delivers (or, with empty hands, goes idle). A claimed
// station whose "FolderPutNode" is gone is logged once, its claim released, and the secretary
// goes idle (the routing never offers a station without one).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/common/IFsmState.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class RoleEntity;
class StationEntity;

class RoleState_Secretary_Take : public Kelvo::Common::IFsmState {
public:
    explicit RoleState_Secretary_Take(RoleEntity* role);

    void OnEnter() override;
    void OnExit() override {}
    void UpdateTick(float deltaTime) override;
    Kelvo::Common::FsmStateRequest ShouldExit() override;

    // Folders taken from a pile of `pile` by a secretary carrying `carried` of `capacity`.
    static int TakeCount(int carried, int capacity, int pile);

    engine::Ref<RoleEntity> role;
    int stationId = -1;  // the station being served
    engine::Ref<StationEntity> stationEntity;
    engine::Ref<engine::Transform> folderRoot;  // the carried stack ("Tool")
    int capacity = 0;
    engine::Ref<engine::GameObject> bubble_Location;
    engine::Ref<engine::Image> location_Icon;
    engine::Ref<engine::GameObject> dot;  // the count badge
    engine::Ref<engine::Text> folderCount_text;

private:
    // Walks to the station's pile point; a station without one ends the collecting.
    void WalkToPile(StationEntity* station);
    void TakeFromPile();
    int SecretaryCapacity() const;
    std::vector<int> reportedNoPutNode_;  // stations already logged
};
