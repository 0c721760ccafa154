// StationManager: the scene singleton that owns the building's stations. Init (called once by
// the world start-up) numbers the stations found under `stationRoot` in hierarchy order, makes
// sure the saved station maps hold every station, and initialises each station from its saved
// levels and its `Station` row. While the game runs it adds documents to the built offices every
// 6 s of game time, tells each secretary which station to collect from next, and unlocks the
// stations the player pays for. Every other part reaches a station by id through it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/common/SingletonMono.h"

class RoleEntity;
class StationEntity;

namespace engine {
class Transform;
}

class StationManager : public Kelvo::Common::SingletonMono<StationManager> {
public:
    static void Reflect(engine::Fields<StationManager>& f);

    // --- Design data ----------------------------------------------------------------------
    engine::Ref<engine::Transform> stationRoot;  // empty: the scene root named stationRootName
    std::string stationRootName = "AreaNode";
    std::string presidentTemplate = "president";  // character templates, by name
    std::string staffTemplate = "staff";
    std::string secretaryTemplate = "secretary";
    std::string folderTemplate = "folder";
    float folderHeight = 0.07f;  // vertical spacing of stacked folder objects
    std::vector<int> folderTakeOrder1{2, 3, 9, 10, 15, 16, 18};
    std::vector<int> folderTakeOrder2{5, 6, 11, 12, 20, 21, 22};
    std::vector<int> folderTakeOrder1_revese{18, 16, 15, 10, 9, 3, 2};
    std::vector<int> folderTakeOrder2_revese{22, 21, 20, 12, 11, 6, 5};

    // Builds the registry. A missing station root logs an error and stops here.
    void Init();
    // Seeds the five saved station maps with ids 0 .. dataCount-1; a map that lacks some ids
    // (a save from a smaller building) gets those ids with their seed values.
    void InitDataDic(int dataCount);

    // The station a secretary should collect from next, or -1. Stations without a
    // "FolderPutNode" are never chosen: no secretary could reach their pile.
    int GetStationHaveFolders(RoleEntity* role);
    int GetStationWithMaxFolder() const;
    int GetNextStationWithFolder(RoleEntity* role) const;

    void GenerateFiles();
    void ResetFileGenerateTime(int delayTime) { time = static_cast<float>(delayTime); }
    // Builds a paid-for station (station 0 also builds station 1). A built station logs an
    // error and nothing changes.
    void Unlock(int stationId);
    void ShowNextUnlockRoom();

    // The station with this id, or null.
    StationEntity* GetStation(int stationId) const;
    int StationCount() const { return static_cast<int>(stationDic.size()); }
    int CurrentRoomId() const { return currentRoomId; }
    const std::map<int, engine::Ref<StationEntity>>& Stations() const { return stationDic; }

    // secretary -> the station it serves or walks to; -1 for none. The keys only name the
    // secretaries (characters live as long as the scene) and are never dereferenced.
    std::map<const RoleEntity*, int> SecretaryOfficeDic;
    float time = 0;  // scaled game seconds since the last document generation

protected:
    void Update() override;

private:
    engine::Transform* FindStationRoot() const;
    bool IsClaimed(int stationId) const;
    int FolderCountOf(int stationId) const;
    void RestoreSecretaryFolders() const;

    int currentRoomId = 0;
    std::map<int, engine::Ref<StationEntity>> stationDic;
};
