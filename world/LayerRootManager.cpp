// LayerRootManager: the run-time parents.
#include "world/LayerRootManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

// Creates the three run-time parents as the object wakes, after the base class's own step; the
// parenting comes last because it needs both the child and TempLayer to exist.
void LayerRootManager::Awake() {
    SingletonMono<LayerRootManager>::Awake();
    TempLayer = engine::GameObject::Create("TempLayer")->transform();
    RoleParentTrans = engine::GameObject::Create("RoleParentTrans")->transform();
    ObjectPoolParentTrans = engine::GameObject::Create("ObjectPoolParentTrans")->transform();
    RoleParentTrans->SetParent(TempLayer.get());
    ObjectPoolParentTrans->SetParent(TempLayer.get());
}

ENGINE_REGISTER_COMPONENT(LayerRootManager)
