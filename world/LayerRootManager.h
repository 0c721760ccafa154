// LayerRootManager: the scene singleton that, when created, makes the parents of the objects
// the game adds at run time: "TempLayer" at the scene root, with "RoleParentTrans" (every
// character) and "ObjectPoolParentTrans" (made, not used) beneath it. The visiting guest goes
// under TempLayer.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/common/SingletonMono.h"

class LayerRootManager : public Kelvo::Common::SingletonMono<LayerRootManager> {
public:
    static void Reflect(engine::Fields<LayerRootManager>&) {}

    engine::Ref<engine::Transform> TempLayer;
    engine::Ref<engine::Transform> RoleParentTrans;
    engine::Ref<engine::Transform> ObjectPoolParentTrans;

protected:
    void Awake() override;
};
