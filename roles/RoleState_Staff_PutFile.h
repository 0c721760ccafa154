// RoleState_Staff_PutFile: a worker carries a document as a folder (the "Tool" node shown in
// its hands) to its station's "FolderPutNode", with the documents icon in its location
// bubble, and puts it on the pile in the tick after it stops; the next tick it goes back to
// work. A station without a "FolderPutNode" is logged and the folder is put on the pile from
// where the worker stands, so no document is lost.
#pragma once

#include "engine/core/Ref.h"
#include "framework/common/IFsmState.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class RoleEntity;

class RoleState_Staff_PutFile : public Kelvo::Common::IFsmState {
public:
    explicit RoleState_Staff_PutFile(RoleEntity* role);

    void OnEnter() override;
    void OnExit() override;
    void UpdateTick(float deltaTime) override;
    Kelvo::Common::FsmStateRequest ShouldExit() override;

    engine::Ref<RoleEntity> role;
    engine::Ref<engine::GameObject> bubble_Location;
    engine::Ref<engine::Image> location_Icon;
};
