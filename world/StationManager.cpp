// StationManager: the registry, the saved maps, the document timer, the secretaries' routing
// and the unlocking of stations.
#include "world/StationManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "roles/RoleEntity.h"
#include "state/GAWrap.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "world/IAreaRegistry.h"
#include "world/IStationPanels.h"
#include "world/StationEntity.h"

namespace {

constexpr float kGenerationPeriod = 6.0f;  // game seconds between two document generations

// The seeded map: every id 0 .. count-1, saved entries kept, missing ones at the seed value.
// Returns whether anything was added.
bool Seed(const GameData::StationMap& saved, int count, int seed, GameData::StationMap& out) {
    // Starting from a copy of the saved map lets the caller reuse one `out` for several maps,
    // since nothing of the previous one survives.
    out = saved;
    bool added = false;
    // emplace leaves an existing id alone, so saved values win. With ids 0 and 1 saved and count
    // 4, only 2 and 3 get the seed. The |= form runs emplace for every id; a short-circuiting ||
    // would stop adding after the first new one.
    for (int id = 0; id < count; ++id) added |= out.emplace(id, seed).second;
    return added;
}

}  // namespace

void StationManager::Reflect(engine::Fields<StationManager>& f) {
    f("stationRoot", &StationManager::stationRoot);
    f("stationRootName", &StationManager::stationRootName);
    f("presidentTemplate", &StationManager::presidentTemplate);
    f("staffTemplate", &StationManager::staffTemplate);
    f("secretaryTemplate", &StationManager::secretaryTemplate);
    f("folderTemplate", &StationManager::folderTemplate);
    f("folderHeight", &StationManager::folderHeight);
    f("folderTakeOrder1", &StationManager::folderTakeOrder1);
    f("folderTakeOrder2", &StationManager::folderTakeOrder2);
    f("folderTakeOrder1_revese", &StationManager::folderTakeOrder1_revese);
    f("folderTakeOrder2_revese", &StationManager::folderTakeOrder2_revese);
}

// --- Start-up -------------------------------------------------------------------------------

engine::Transform* StationManager::FindStationRoot() const {
    // A root set in the field wins over the name search, which looks at the scene's top-level
    // objects only and takes the first match.
    if (stationRoot) return stationRoot.get();
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (root->name == stationRootName) return root->transform();
    return nullptr;
}

void StationManager::Init() {
    engine::Transform* root = FindStationRoot();
    if (!root) {
        engine::Log::Error(
            fmt::format("StationManager: no station root (field empty and no scene "
                        "root named '{}'); no station was registered",
                        stationRootName));
        return;
    }
    stationRoot = root;
    // The position in this list becomes the station id, which also keys the saved maps, the table
    // rows and the take-order lists. Reordering stations in the scene therefore reassigns all of
    // these.
    std::vector<StationEntity*> found =
        root->gameObject()->GetComponentsInChildren<StationEntity>();
    int n = static_cast<int>(found.size());
    const ExcelConfig* config = ExcelConfig::Instance();
    int rows = config ? config->Station.Count() : 0;
    if (n != rows)
        engine::Log::Error("场景中有隐藏的区域，需要解锁/升级的数量 和表格中的办公室数量不一样");
    // Both steps come before the loop: stations are initialised from maps that already hold every
    // id and have the carried folders back on station 0.
    InitDataDic(n);
    RestoreSecretaryFolders();
    for (int i = 0; i < n; ++i) {
        stationDic[i] = found[static_cast<size_t>(i)];
        const Station_Entity* row = config ? config->Station.Get(i) : nullptr;
        auto saved = GameData::StationIdLvDic().find(i);
        int level = saved == GameData::StationIdLvDic().end() ? 0 : saved->second;
        // Ids rise, so the last built station wins: levels 1, 1, 0, 2 leave currentRoomId at 3.
        if (level > 0) currentRoomId = i;
        // A station without a table row still starts, with an empty name and RoomType::None.
        found[static_cast<size_t>(i)]->Init(i, level, i < rows && row ? row->name : std::string(),
                                            row ? row->roomType : RoomType::None, level > 0);
    }
    ShowNextUnlockRoom();
}

void StationManager::InitDataDic(int dataCount) {
    GameData::StationMap seeded;
    // Each map is written back only if an id was missing. Levels and folder counts seed at 0,
    // where level 0 means not built; the three upgrade maps seed at 1.
    if (Seed(GameData::StationIdLvDic(), dataCount, 0, seeded))
        GameData::InitStationIdLvDic(seeded);
    if (Seed(GameData::StationTimeDic(), dataCount, 1, seeded))
        GameData::InitStationTimeDic(seeded);
    if (Seed(GameData::StationPositionDic(), dataCount, 1, seeded))
        GameData::InitStationPositionDic(seeded);
    if (Seed(GameData::StationFileDic(), dataCount, 1, seeded))
        GameData::InitStationFileDic(seeded);
    if (Seed(GameData::StationFolderDic(), dataCount, 0, seeded))
        GameData::InitStationFolderDic(seeded);
}

// Folders that were in secretaries' hands when the game ended go onto the president's desk.
void StationManager::RestoreSecretaryFolders() const {
    int inHands = 0;
    // Negative counts are taken as 0, so a bad entry cannot reduce the folders of the others.
    for (auto [station, count] : GameData::SecretaryFolderDic()) inHands += std::max(0, count);
    if (GameData::SecretaryFolderDic().empty()) return;
    if (inHands > 0) {
        auto desk = GameData::StationFolderDic().find(0);
        int onDesk = desk == GameData::StationFolderDic().end() ? 0 : std::max(0, desk->second);
        // Hands holding 3 and 4 with 5 on the desk give 12.
        GameData::StationFolderChanged(0, onDesk + inHands);
    }
    // Clearing the map keeps the next start from adding the same folders to the desk again.
    GameData::InitSecretaryFolderDic({});
}

// --- Per frame ------------------------------------------------------------------------------

void StationManager::Update() {
    time += engine::Time::deltaTime();
    if (time > kGenerationPeriod) {
        GenerateFiles();
        // Subtracting the period instead of zeroing keeps the remainder: 6.02 leaves 0.02 for the
        // next round. At most one generation runs per frame, so after a 13 s step the remaining 7
        // s trigger another on the next frame.
        time -= kGenerationPeriod;
    }
}

void StationManager::GenerateFiles() {
    for (auto& [id, station] : stationDic)
        if (station && station->GetRoomType() == RoomType::None && station->Level() > 0)
            station->GenerateFile();
}

// --- Secretary routing ----------------------------------------------------------------------

int StationManager::GetStationHaveFolders(RoleEntity* role) {
    if (!role) return -1;
    // With folders in hand the secretary continues along its route; with empty hands it starts at
    // the fullest free pile.
    int candidate =
        role->FolderCount > 0 ? GetNextStationWithFolder(role) : GetStationWithMaxFolder();
    if (candidate == -1) return -1;
    // This entry is both the claim that keeps other secretaries away and the position from which
    // the next route search continues. A miss returns earlier and leaves the old entry as it was.
    SecretaryOfficeDic[role] = candidate;
    return candidate;
}

int StationManager::GetStationWithMaxFolder() const {
    int best = -1;
    int bestCount = -1;
    // Stations 0 and 1, the president's desk and the secretariat, are never collected from. The
    // loop relies on ids being dense from 0.
    for (int id = 2; id < StationCount(); ++id) {
        int count = FolderCountOf(id);
        // The strict comparison gives ties to the lowest id: piles of 4, 7 and 7 at stations 2, 3
        // and 5 choose 3.
        if (count >= 1 && !IsClaimed(id) && count > bestCount) {
            best = id;
            bestCount = count;
        }
    }
    return best;
}

int StationManager::GetNextStationWithFolder(RoleEntity* role) const {
    auto served = SecretaryOfficeDic.find(role);
    if (served == SecretaryOfficeDic.end()) return -1;
    int current = served->second;
    const std::vector<int>* list = nullptr;
    size_t index = 0;
    // The pairs hold pointers to the member lists, so `list` stays valid after the loop. The first
    // pair whose forward list contains the current station decides the route.
    for (auto [forward, reverse] : {std::pair{&folderTakeOrder1, &folderTakeOrder1_revese},
                                    std::pair{&folderTakeOrder2, &folderTakeOrder2_revese}}) {
        auto at = std::find(forward->begin(), forward->end(), current);
        if (at == forward->end()) continue;
        list = forward;
        index = static_cast<size_t>(at - forward->begin());
        // At the end of the forward list the search turns round. The reverse list must begin with
        // that same station, because its index 0 is skipped below: from 18 the search tries 16,
        // then 15. From 9 it tries 10, 15, 16 and 18 without turning back.
        if (index + 1 == forward->size()) {
            list = reverse;
            index = 0;
        }
        break;
    }
    // A station in neither list, such as 4 with the default lists, has no route onward.
    if (!list) return -1;
    for (++index; index < list->size(); ++index) {
        int id = (*list)[index];
        if (FolderCountOf(id) >= 1 && !IsClaimed(id)) return id;
    }
    return -1;
}

bool StationManager::IsClaimed(int stationId) const {
    // The asking secretary's own entry counts too, so it is not sent to the station it is already
    // assigned to. An entry of -1 matches no station.
    for (auto& [role, station] : SecretaryOfficeDic)
        if (station == stationId) return true;
    return false;
}

// A pile no secretary can reach counts as empty: routing to it would stall the secretaries.
int StationManager::FolderCountOf(int stationId) const {
    StationEntity* station = GetStation(stationId);
    // An unknown id also gives 0, so the take-order lists may name stations the building does not
    // have.
    return station && station->FolderPutNode() ? station->FolderCount() : 0;
}

// --- Unlocking ------------------------------------------------------------------------------

void StationManager::Unlock(int stationId) {
    StationEntity* station = GetStation(stationId);
    if (!station) {
        engine::Log::Error(fmt::format("StationManager: no station {} to unlock", stationId));
        return;
    }
    if (station->Level() > 0) {
        engine::Log::Error(
            fmt::format("StationManager: station {} is already built; unlocking "
                        "it again changed nothing",
                        stationId));
        return;
    }
    currentRoomId = stationId;
    IAreaRegistry* areas = Registered<IAreaRegistry>::Get();
    GAWrap::DesignEvent(fmt::format("game:Area{}:Room{}:Unlock:totalTime",
                                    areas ? areas->CurrentAreaId() : 0, stationId),
                        GameData::TotalPlayTime());
    station->Unlock();
    if (stationId == 0) {
        // The secretariat comes with the president's office; the level test keeps an already built
        // one from being unlocked twice.
        if (StationEntity* secretaries = GetStation(1); secretaries && secretaries->Level() == 0)
            secretaries->Unlock();
        ShowNextUnlockRoom();
        return;
    }
    // This runs after Unlock so that the new station's level is already raised and it is no longer
    // offered for sale.
    ShowNextUnlockRoom();
    if (stationId == 3)
        if (IStationPanels* panels = Registered<IStationPanels>::Get())
            panels->ShowDoubleSpeedButton();
}

void StationManager::ShowNextUnlockRoom() {
    StationEntity* office = GetStation(0);
    // Until station 0 is built it is the only one offered. Afterwards every unbuilt station is
    // asked, and each decides by its own unlock level whether to show its marker.
    if (office && office->Level() == 0) {
        office->ShowNextUnlock();
        return;
    }
    for (auto& [id, station] : stationDic)
        if (station && station->Level() == 0) station->ShowNextUnlock();
}

StationEntity* StationManager::GetStation(int stationId) const {
    // find is used because operator[] would insert an empty entry for an unknown id and so change
    // StationCount.
    auto it = stationDic.find(stationId);
    return it == stationDic.end() ? nullptr : it->second.get();
}

ENGINE_REGISTER_COMPONENT(StationManager)
