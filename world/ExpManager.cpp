// ExpManager: the level rule, the level bar, and the level-needed and buyable looks.
#include "world/ExpManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/common/Tools.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "world/IAreaRegistry.h"
#include "world/ILevelBar.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace {

const char* kAreaLooks = "Area_lock/LockUi/LockUi/Canvas/LockUi";
const char* kStationLooks = "Locked/LockUi/Canvas/LockUi";

engine::Transform* AreaLooks(int areaId) {
    IAreaRegistry* areas = Registered<IAreaRegistry>::Get();
    engine::GameObject* area = areas ? areas->AreaObject(areaId) : nullptr;
    return area ? area->transform()->Find(kAreaLooks) : nullptr;
}

engine::Transform* StationLooks(int stationId) {
    StationEntity* station = StationManager::Instance()->GetStation(stationId);
    return station ? station->transform()->Find(kStationLooks) : nullptr;
}

// Shows the buyable look ("UnLock") or the level-needed look ("Locked") of a looks node.
void ShowLook(engine::Transform* looks, bool buyable) {
    if (!looks) return;
    if (engine::Transform* t = looks->Find("UnLock")) t->gameObject()->SetActive(buyable);
    if (engine::Transform* t = looks->Find("Locked")) t->gameObject()->SetActive(!buyable);
}

void SetTextBeneath(engine::Transform* root, std::string_view name, const std::string& text) {
    engine::Transform* node =
        root ? Kelvo::Common::Tools::FindChildRecursively(root, name) : nullptr;
    auto* label = node ? node->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (label) label->SetText(text);
}

}  // namespace

void ExpManager::Init() {
    exp = GameData::Exp();
    const ExcelConfig* config = ExcelConfig::Instance();
    if (config && config->Exp.Last()) maxExp = config->Exp.Last()->exp;
    ApplyLevelRule();
    ShowLevelOnBar();
}

void ExpManager::ApplyLevelRule() {
    const ExcelConfig* config = ExcelConfig::Instance();
    if (!config) return;
    if (auto found = config->ExpLevelFor(exp)) level = *found;
}

float ExpManager::GetExpProgress() const {
    const ExcelConfig* config = ExcelConfig::Instance();
    const Exp_Entity* row = config ? config->Exp.Get(level) : nullptr;
    if (!row) return 0;
    if (level == 1)
        return row->exp > 0 ? static_cast<float>(exp) / static_cast<float>(row->exp) : 1;
    const Exp_Entity* previous = config->Exp.Get(level - 1);
    int from = previous ? previous->exp : 0;
    int span = row->exp - from;
    return span > 0 ? static_cast<float>(exp - from) / static_cast<float>(span) : 1;
}

void ExpManager::ShowLevelOnBar() const {
    if (ILevelBar* bar = Registered<ILevelBar>::Get()) bar->Init(level, GetExpProgress());
}

void ExpManager::ShowNextAreaAndRoom() {
    const ExcelConfig* config = ExcelConfig::Instance();
    if (!config) return;
    IAreaRegistry* areas = Registered<IAreaRegistry>::Get();
    int areaCount = areas ? areas->AreaCount() : 0;
    for (int id = 0; id < areaCount; ++id) {
        const Area_Entity* row = config->Area.Get(id);
        if (row && row->unlockLv > level) {
            nextUnlockAreaId = id;
            break;
        }
    }
    int stationCount = StationManager::Instance()->StationCount();
    for (int id = 0; id < stationCount; ++id) {
        const Station_Entity* row = config->Station.Get(id);
        if (row && row->unlockLv > level) {
            nextUnlockRoomId = id;
            break;
        }
    }
    if (nextUnlockAreaId != -1)
        if (const Area_Entity* row = config->Area.Get(nextUnlockAreaId)) {
            nextAreaUnlockLv = row->unlockLv;
            engine::Transform* looks = AreaLooks(nextUnlockAreaId);
            ShowLook(looks, false);
            if (looks) FillLevelLook(looks->Find("Locked"), row->name, nextAreaUnlockLv);
        }
    if (nextUnlockRoomId != -1)
        if (const Station_Entity* row = config->Station.Get(nextUnlockRoomId)) {
            nextRoomUnlockLv = row->unlockLv;
            StationEntity* station = StationManager::Instance()->GetStation(nextUnlockRoomId);
            if (engine::Transform* marker =
                    station ? station->transform()->Find("Locked/LockUi") : nullptr)
                marker->gameObject()->SetActive(true);
            engine::Transform* looks = StationLooks(nextUnlockRoomId);
            ShowLook(looks, false);
            if (looks) FillLevelLook(looks->Find("Locked"), row->name, nextRoomUnlockLv);
        }
}

void ExpManager::FillLevelLook(engine::Transform* locked, const std::string& name,
                               int needed) const {
    if (!locked) return;
    SetTextBeneath(locked, "RoomNameText (TMP)", name);
    if (auto* slider = locked->gameObject()->GetComponentInChildren<engine::Slider>(true)) {
        float fill = needed > 0 ? static_cast<float>(level) / static_cast<float>(needed) : 1.0f;
        slider->SetValueWithoutNotify(std::clamp(fill, 0.0f, 1.0f));
    }
    SetTextBeneath(locked, "StarImage_1", fmt::format("{}", needed));
    SetTextBeneath(locked, "Slider", fmt::format("{}/{}", level, needed));
}

void ExpManager::AddExp(int expValue) {
    GameData::AddExp(expValue);
    exp = GameData::Exp();
    ApplyLevelRule();
    ShowLevelOnBar();
    bool moved = false;
    if (nextUnlockAreaId != -1 && level >= nextAreaUnlockLv) {
        ShowLook(AreaLooks(nextUnlockAreaId), true);
        moved = true;
    }
    if (nextUnlockRoomId != -1 && level >= nextRoomUnlockLv) {
        if (engine::Transform* looks = StationLooks(nextUnlockRoomId))
            if (engine::Transform* locked = looks->Find("Locked"))
                locked->gameObject()->SetActive(false);
        moved = true;
    }
    if (moved) ShowNextAreaAndRoom();
    StationManager::Instance()->ShowNextUnlockRoom();
    if (IAreaRegistry* areas = Registered<IAreaRegistry>::Get()) areas->ShowNextUnlockArea();
}

ENGINE_REGISTER_COMPONENT(ExpManager)
