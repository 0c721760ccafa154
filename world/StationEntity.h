// StationEntity: one station of the building (the president's office, the secretary station, an
// office or a room). It holds the station's five upgrade levels, works out from the tables what
// each character earns per work cycle and what each upgrade costs, raises a level once the
// player has paid, spawns the characters at its work places, switches its locked and built
// looks, and keeps its documents: the unfinished store and the pile of folders that
// characters move (saved under "StationFolderData", the secretaries' hands under
// "SecretaryFolderData"). StationManager numbers the stations and calls Init once; the
// upgrade panel and the bubbles call the upgrades. While unbuilt it listens to
// "OnMoneyChanged" to colour its unlock price.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "state/Money.h"
#include "state/config/ConfigRows.h"

namespace engine {
class FeedbackPlayer;
class GameObject;
class Text;
class Transform;
template <class T>
class Fields;
}  // namespace engine

class RoleEntity;

class StationEntity : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<StationEntity>& f);

    // --- Design data ----------------------------------------------------------------------
    std::string roleTemplate;     // template of the characters; empty: StationManager's by id
    int showFolderStationId = 0;  // only stations with an id at least this show the badge
    int maxFolderObjCount = 20;   // most folder objects on a pile or a carried stack
    engine::Ref<engine::GameObject> folderUi;  // the folder badge; empty: "UiNode/Canvas/FolderUi"
    engine::Ref<engine::Text> folder_text;     // the badge's number; empty: the first text in it

    // --- Start-up and building ----------------------------------------------------------

    void Init(int stationId, int level, std::string stationName, RoomType roomType, bool isUnlock);
    // Levels from the save, rows and prices from the tables.
    void InitExcelData();
    // Income, level-up price and star after a main-level change; a new star gives one gem
    // (never on station 1).
    void UpdateIncomeAndCost();
    // Builds the station (level 0 to 1); called by StationManager::Unlock after payment.
    void Unlock();

    // --- Upgrades: called after the price was paid; none of them tests the money. A level
    // past the table's last row logs an error and changes nothing. ------------------------
    void LevelUp();
    void TimeUp();  // the income per cycle follows the new cycle time at once
    void FileUp();
    void PositionUp();  // more work places than the station has log an error, change nothing
    void CapacityUp();

    // One character at the work point, under the scene's role parent, handed to its manager.
    RoleEntity* SpawnRoleEntity(engine::Transform* workPoint);
    // Brings work places, characters and action spots up to `position`.
    void UpdateWorkPosition(bool isLevelUp);
    // Shows the unlock marker once the player level reaches UnlockLv.
    void ShowNextUnlock();
    void UpdateUnlockUiPriceColor();
    void UpdateLevelUpTip();
    void UpdateLevelUpRedDot(Money levelUpCost);

    // --- Documents and folders ----------------------------------------------------------

    // StoredFiles += file x 0.1 (every 6 s of game time for a built office).
    void GenerateFile() { StoredFiles += file_ * 0.1f; }
    void GuideGenerateOneFile() { StoredFiles = 1; }
    // Unfinished documents; not saved. Staff take whole ones.
    float StoredFiles = 0;
    void InitFolder();
    // One folder onto this pile (a staff member at the pile).
    void PutNewFolder();
    // `count` folders from this pile into the secretary's hands; a count outside the pile is
    // clamped with an error.
    void TakeFolders(RoleEntity* secretary, int count);
    // All of the secretary's folders onto this pile (station 0, the president's desk).
    void PutAllFolderFromSecretary(RoleEntity* secretary);
    // Signed folders leave the pile; a count outside the pile is clamped with an error.
    void ConsumeFolder(int consumedfolderCount);

    // --- Read-only state ----------------------------------------------------------------
    int StationId() const { return stationId_; }
    int Level() const { return level_; }
    int TimeLevel() const { return timeLevel_; }
    int CapacityLevel() const { return capacityLevel_; }
    int PositionLevel() const { return positionLevel_; }
    int FileLevel() const { return fileLevel_; }
    float Time() const { return time_; }
    int Capacity() const { return capacity_; }
    int Position() const { return position_; }
    float File() const { return file_; }
    int Star() const { return star_; }
    const std::string& StationName() const { return stationName_; }
    RoomType GetRoomType() const { return roomType_; }
    const std::vector<engine::Ref<RoleEntity>>& Staffs() const { return staffs_; }
    engine::FeedbackPlayer* ClickFeedback() const;
    Money IncomeMoney() const { return incomeMoney_; }
    int FolderCount() const { return folderCount_; }
    // Where characters put folders on the pile and secretaries take them ("FolderPutNode");
    // null when the station has none (rooms, the secretariat).
    engine::Transform* FolderPutNode() const { return folderPutNode_.get(); }
    void SetPreviousPositionCount(int count) { previousPositionCount_ = count; }

    Money LevelUpCost, TimeCost, PositionCost, CapacityCost, FileCost;
    int UnlockLv = 0;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Transform* Child(const char* path) const;
    void SetChildActive(const char* path, bool active) const;
    void InitLooks(bool isUnlock);
    void InitWorkPoints();
    void TakeFeedbackPlayers();
    void InitRoom(bool isUnlock);
    void SeatCharacters();
    void EnableTapHandler(bool enabled);
    void ShowUnlockLabels();
    void PlayClickFeedback(engine::FeedbackPlayer* player);
    Money IncomeFor(const Office_Level_Entity& row) const;
    const Office_Level_Entity* OfficeRow(int id) const;
    // The row of an upgrade's next level, or null (logged) when `level` is past the table or
    // past the highest level of that upgrade.
    using MaxLevelOf = std::optional<std::int32_t> (*)(const ::Office_Level&);
    const Office_Level_Entity* NextOfficeRow(int level, const char* what,
                                             MaxLevelOf maxLevel) const;
    const Staff_Level_Entity* NextStaffRow(int level, const char* what) const;
    void PushIncomeToStaff();
    // Folder objects
    void ApplyBadge();
    bool HasPile();
    void ShowStack(engine::Transform* root, int count);
    void SaveFolders() const;
    int ClampToPile(int count, const char* what);

    int stationId_ = 0;
    int level_ = 0;
    int timeLevel_ = 1;
    float time_ = 5;
    int capacityLevel_ = 1;
    int capacity_ = 5;
    int positionLevel_ = 1;
    int position_ = 0;
    int previousPositionCount_ = 0;  // work places already filled
    int fileLevel_ = 1;
    float file_ = 0;  // documents per minute
    int star_ = 0;
    std::string stationName_;
    RoomType roomType_ = RoomType::None;
    Money incomeMoney_;
    std::vector<engine::Ref<RoleEntity>> staffs_;  // index = role id
    engine::Ref<engine::FeedbackPlayer> lvUpFeedback_;
    engine::Ref<engine::FeedbackPlayer> clickFeedback_;
    engine::Ref<engine::GameObject> levelUpTips_;
    const ::Office_Level* office_Entity_ = nullptr;
    const Office_Level_Entity* incomeLvEntity_ = nullptr;
    engine::Ref<engine::Transform> artEntityNode_, entityNode_;
    bool workPlacesLooked_ = false;
    engine::Ref<engine::Transform> foldersObjRoot_;
    engine::Ref<engine::Transform> folderPutNode_;  // where characters put and take folders
    int folderCount_ = 0;
    bool missingPileLogged_ = false;
    bool listening_ = false;                 // "OnMoneyChanged" subscribed
    engine::Ref<engine::Text> unlockPrice_;  // the price of the buyable look
    bool unlockPriceLooked_ = false;
};
