// GameData: the player's progress for the whole run. A static facade over the save store: Init
// loads every key once, the accessors read the fields, and every mutator changes one item and
// saves that item's key at once, so nothing needs saving at exit.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "state/ITopBar.h"
#include "state/Money.h"
#include "state/TaskData.h"

namespace engine {
class SaveStore;
}

class GameData {
public:
    using StationMap = std::map<std::int32_t, std::int32_t>;

    // --- Loading -------------------------------------------------------------------------

    // Loads the whole saved state from `store`, which must outlive every later use of GameData
    // (until Reset). A missing "Money" becomes the starting balance of BaseData and is saved; a
    // balance that is not finite reads as missing, and task slots that are not three valid
    // records read as the empty slots, each with a warning.
    static void Init(engine::SaveStore& store);
    // Back to the state before Init and forgets the store (tests, and the app's shut-down).
    static void Reset();
    static bool IsInitialized() { return store_ != nullptr; }
    // Whether the save store holds this key (false before Init).
    static bool HasKey(const char* key);

    // The top bar registers while it exists; money and gem texts are written only through it.
    static void SetTopBar(ITopBar* topBar);
    // Clears the registration if `topBar` is the one registered.
    static void ClearTopBar(ITopBar* topBar);

    // What the player must be told at start-up (a save that could not be read); empty if none.
    static const std::string& StartupMessage() { return startupMessage_; }
    static void SetStartupMessage(std::string message) { startupMessage_ = std::move(message); }

    // --- Read-only state -----------------------------------------------------------------

    static ::Money Money() { return _money; }
    static std::int32_t Gem() { return _gem; }
    static std::int32_t Exp() { return _exp; }
    static float Approval() { return _approval; }
    static const std::vector<std::int32_t>& UpgradedSkills() { return _upgradedSkills; }
    static const std::vector<std::int32_t>& UnlockedAreas() { return _unlockedAreas; }
    static const StationMap& StationIdLvDic() { return _stationIdLvDic; }
    // For the secretary station (id 1) the entry is its capacity level.
    static const StationMap& StationTimeDic() { return _stationTimeDic; }
    static const StationMap& StationPositionDic() { return _stationPositionDic; }
    static const StationMap& StationFileDic() { return _stationFileDic; }
    static const StationMap& StationFolderDic() { return _stationFolderDic; }
    // Folders in secretaries' hands (station taken from -> count); the next start puts them on
    // the president's desk, so quitting mid-walk loses none.
    static const StationMap& SecretaryFolderDic() { return _secretaryFolderDic; }
    static bool IsGuideStart() { return _isGuideStart; }
    static bool IsGuideCompleted() { return _isGuideCompleted; }
    static bool IsSkillUpGuideCompleted() { return _isSkillUpGuideCompleted; }
    static bool IsReceptionGuideCompleted() { return _isReceptionGuideCompleted; }
    // These two are read from the store at every access (0 before Init; a timestamp that is
    // not finite reads as 0 with a warning).
    static double OfflineTimestamp();
    static std::int32_t TotalPlayTime();

    // --- Read-write state: setting saves the key -----------------------------------------

    static std::int32_t SignedFiles() { return _signedFiles; }
    static void SetSignedFiles(std::int32_t value);
    static std::int32_t MaxSignFiles() { return _maxSignFiles; }
    static void SetMaxSignFiles(std::int32_t value);
    static std::int32_t ReceptionId() { return _receptionId; }
    static void SetReceptionId(std::int32_t value);
    static bool IsMusicOn() { return _isMusicOn; }
    static void SetIsMusicOn(bool value);
    static bool IsSfxOn() { return _isSfxOn; }
    static void SetIsSfxOn(bool value);
    static bool IsVibrationOn() { return _isVibrationOn; }
    static void SetIsVibrationOn(bool value);
    static std::int32_t ArrestedCriminalCount() { return _arrestedCriminalCount; }
    static void SetArrestedCriminalCount(std::int32_t value);
    static std::int32_t TaskRequireCriminalCount() { return _taskRequireCriminalCount; }
    static void SetTaskRequireCriminalCount(std::int32_t value);
    // The live slots: the task slots edit records in place, then save with SetTaskData.
    static std::vector<::TaskData>& TaskData() { return _taskData; }
    static void SetTaskData(const std::vector<::TaskData>& value);

    // --- Tests and mutators --------------------------------------------------------------

    static bool IsMoneyEnough(::Money money);
    static bool IsMoneyEnough(std::int32_t matissa, std::int32_t exponent);
    // The next three save "Money", write the top bar's text, then dispatch "OnMoneyChanged".
    // Spending is not refused when the balance is short: callers test IsMoneyEnough first. An
    // amount or a new balance that is not finite is refused with an error; nothing changes.
    static void MoneyIncrease(::Money money);
    // `NotifyEvent` has no effect: the change is always announced.
    static void MoneyConsume(::Money money, bool NotifyEvent = true);
    static void MoneyConsume(std::int32_t matissa, std::int32_t exponent);
    // Save "Gem", write the top bar's text, then dispatch "OnGemChanged". Gems, experience and
    // levels stop at the ends of the 32-bit range (with a warning) instead of wrapping.
    static void GemIncrease(std::int32_t amount);
    static void GemCosume(std::int32_t amount);
    static bool IsGemEnough(std::int32_t amount);

    static void AddExp(std::int32_t exp);
    // Replaces the rating.
    static void UpdateApproval(float score);
    static void UpgradeSkill(std::int32_t skill_up_id);
    static void UnlockArea(std::int32_t areaId);

    // Seeding at world start-up: each replaces a whole map.
    static void InitStationIdLvDic(const StationMap& value);
    static void InitStationTimeDic(const StationMap& value);
    static void InitStationPositionDic(const StationMap& value);
    static void InitStationFileDic(const StationMap& value);
    static void InitStationFolderDic(const StationMap& value);
    static void InitSecretaryFolderDic(const StationMap& value);

    // One level up. An id without an entry is an error: it is logged and nothing changes.
    static void StationLevelUp(std::int32_t id);
    static void StationTimeUp(std::int32_t id);
    static void StationPositionUp(std::int32_t id);
    static void StationFileUp(std::int32_t id);
    // Sets the folder count of a station, adding the entry if absent.
    static void StationFolderChanged(std::int32_t id, std::int32_t count);
    static void SecretaryFolderChanged(std::int32_t id, std::int32_t count);

    static void StartGuide();
    static void CompleteGuide();
    static void CompleteSkillUpGuide();
    static void CompleteReceptionGuide();

    // Saves the current moment (whole seconds since 1970 UTC).
    static void SaveOfflineTimestamp();
    // Saves the given moment (seconds since 1970 UTC) in place of the current one.
    static void SaveOfflineTimestamp(double epochSeconds);
    static void SaveTotalPlayTime(std::int32_t playTime);

    // Real seconds of double speed left, kept across runs; a value that is negative or not
    // finite reads and saves as 0 (with a warning when read).
    // The reward of a reception that started and whose summary was not closed yet: {gems,
    // experience}, empty when none. Saved at the start so that a quit loses nothing.
    static const std::vector<std::int32_t>& PendingReceptionReward() {
        return _pendingReceptionReward;
    }
    static void SetPendingReceptionReward(const std::vector<std::int32_t>& reward);
    static float BoostDuration() { return _boostDuration; }
    static void SetBoostDuration(float seconds);

private:
    template <class T>
    static void SaveKey(const char* key, const T& value);
    static void LoadMoney(engine::SaveStore& store);
    // False, with the error, when the amount or the balance it leads to is not finite.
    static bool IsChangeFinite(const char* operation, ::Money amount, ::Money balance);
    static void SetMoney(::Money balance);
    static void LevelUp(StationMap& map, const char* key, const char* what, std::int32_t id);
    static void WriteMoneyText();
    static void WriteGemText();

    static inline engine::SaveStore* store_ = nullptr;
    static inline ITopBar* topBar_ = nullptr;
    static inline std::string startupMessage_;

    static inline ::Money _money;
    static inline StationMap _stationIdLvDic;
    static inline StationMap _stationTimeDic;
    static inline StationMap _stationPositionDic;
    static inline StationMap _stationFileDic;
    static inline StationMap _stationFolderDic;
    static inline StationMap _secretaryFolderDic;
    static inline std::vector<std::int32_t> _upgradedSkills;
    static inline std::vector<std::int32_t> _unlockedAreas;
    static inline std::int32_t _signedFiles = 0;
    static inline std::int32_t _maxSignFiles = 0;
    static inline std::int32_t _receptionId = 0;
    static inline std::int32_t _gem = 0;
    static inline float _approval = 0;
    static inline std::int32_t _exp = 0;
    static inline bool _isGuideStart = false;
    static inline bool _isGuideCompleted = false;
    static inline bool _isSkillUpGuideCompleted = false;
    static inline bool _isReceptionGuideCompleted = false;
    static inline bool _isMusicOn = false;
    static inline bool _isSfxOn = false;
    static inline bool _isVibrationOn = false;
    static inline std::vector<::TaskData> _taskData;
    static inline std::int32_t _arrestedCriminalCount = 0;
    static inline std::int32_t _taskRequireCriminalCount = 0;
    static inline float _boostDuration = 0;
    static inline std::vector<std::int32_t> _pendingReceptionReward;
};
