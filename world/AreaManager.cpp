// AreaManager: registration, purchase and the offer of the next area.
#include "world/AreaManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/common/ListExtensions.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "world/AreaEntity.h"

void AreaManager::Reflect(engine::Fields<AreaManager>& f) {
    f("areaRoot", &AreaManager::areaRoot);
    f("areaRootName", &AreaManager::areaRootName);
}

void AreaManager::Init() {
    if (!areaRoot) {
        if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                if (root->name == areaRootName) {
                    areaRoot = root->transform();
                    break;
                }
    }
    if (!areaRoot) {
        engine::Log::Error(
            fmt::format("AreaManager: no areaRoot and no root object \"{}\" in the "
                        "scene; no area is registered",
                        areaRootName));
        return;
    }
    AreaEntityDic.clear();
    const auto& unlocked = GameData::UnlockedAreas();
    int k = 0;
    for (AreaEntity* area : areaRoot->gameObject()->GetComponentsInChildren<AreaEntity>(false)) {
        AreaEntityDic[k] = area;
        area->Init(k);
        if (std::find(unlocked.begin(), unlocked.end(), k) != unlocked.end()) {
            area->Unlock();
            currentAreaId = k;
            nextAreaId = k + 1;
        } else {
            area->gameObject()->SetActive(false);
        }
        ++k;
    }
    ShowNextUnlockArea();
}

void AreaManager::Unlock(int stationId) {
    auto it = AreaEntityDic.find(stationId);
    if (it == AreaEntityDic.end() || !it->second) {
        engine::Log::Error(
            fmt::format("AreaManager: no area {} is registered; nothing is unlocked", stationId));
        return;
    }
    GameData::UnlockArea(stationId);
    it->second->Unlock();
    nextAreaId = stationId + 1;
    currentAreaId = stationId;
    ShowNextUnlockArea();
}

void AreaManager::ShowNextUnlockArea() {
    auto it = AreaEntityDic.find(nextAreaId);
    if (it == AreaEntityDic.end() || !it->second) return;
    const ExcelConfig* config = ExcelConfig::Instance();
    const Area_Entity* row =
        config ? Kelvo::Common::ListExtensions::Get(config->Area.Data, nextAreaId) : nullptr;
    if (!row) {
        engine::Log::Error(
            fmt::format("AreaManager: the Area table has no row {}; the area is "
                        "not offered",
                        nextAreaId));
        return;
    }
    it->second->ShowNextUnlock(row->name, Money(static_cast<float>(row->unlock), row->unlock_ten));
}

engine::GameObject* AreaManager::AreaObject(int areaId) const {
    auto it = AreaEntityDic.find(areaId);
    return it != AreaEntityDic.end() && it->second ? it->second->gameObject() : nullptr;
}

void AreaManager::Awake() {
    SingletonMono<AreaManager>::Awake();
    Registered<IAreaRegistry>::Set(this);
}

void AreaManager::OnDestroy() {
    Registered<IAreaRegistry>::Clear(this);
    SingletonMono<AreaManager>::OnDestroy();
}

ENGINE_REGISTER_COMPONENT(AreaManager)
