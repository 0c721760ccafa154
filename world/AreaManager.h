// AreaManager: the scene singleton that registers the building's areas and offers them one by
// one in id order. The world start-up calls Init third (after the stations, before the level
// markers); a bought area (by tap or by the unlock bubble) comes in through Unlock, and every
// experience gain calls ShowNextUnlockArea.
//
// `areaRoot` is design data: the camera control reads it before Init would find it by name.
// While it exists it is the world's IAreaRegistry (Registered<IAreaRegistry>).
#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/common/SingletonMono.h"
#include "world/IAreaRegistry.h"

class AreaEntity;

class AreaManager : public Kelvo::Common::SingletonMono<AreaManager>, public IAreaRegistry {
public:
    static void Reflect(engine::Fields<AreaManager>& f);

    engine::Ref<engine::Transform> areaRoot;  // the areas' parent; found by name when empty
    std::string areaRootName = "AreaNodes";   // a root object of the active scene
    std::map<int, engine::Ref<AreaEntity>> AreaEntityDic;  // id -> area, ids in hierarchy order
    int nextAreaId = 0;     // the area offered next: the one after the highest unlocked
    int currentAreaId = 0;  // the area unlocked last

    // Registers every active area beneath the root: saved ones open, the others hidden; then
    // offers the next. Without a root it logs and registers nothing.
    void Init();
    // After the price was spent: saves the area as unlocked, opens it, offers the next. An id
    // that is not registered is logged and changes nothing.
    void Unlock(int stationId);
    // Offers area `nextAreaId` with its name and price from the Area table; nothing after the
    // last area.
    void ShowNextUnlockArea() override;

    engine::Transform* AreaRoot() const { return areaRoot.get(); }
    int CurrentAreaId() const override { return currentAreaId; }
    int AreaCount() const override { return static_cast<int>(AreaEntityDic.size()); }
    engine::GameObject* AreaObject(int areaId) const override;

protected:
    // It provides the area registry to the world while it exists.
    void Awake() override;
    void OnDestroy() override;
};
