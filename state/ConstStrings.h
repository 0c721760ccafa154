// The save keys. Each value is the constant's own name, except StationIdLvDic, which older saves
// already hold as "StationData".
#pragma once

// Keeps the text of each save key in one place, so that code reading a value and code writing it
// use the same string. A constant can be renamed freely, but changing its text means that values
// saved under the old text are no longer found. Two constants must not share a text, or they would
// name the same entry.
struct ConstStrings {
    static constexpr const char* Money = "Money";
    static constexpr const char* CachedPaper = "CachedPaper";
    static constexpr const char* Gem = "Gem";
    static constexpr const char* Exp = "Exp";
    static constexpr const char* Approval = "Approval";
    static constexpr const char* OfflineTimestamp = "OfflineTimestamp";
    static constexpr const char* TotalPlayTime = "TotalPlayTime";
    static constexpr const char* IsMusicOn = "IsMusicOn";
    static constexpr const char* IsSfxOn = "IsSfxOn";
    static constexpr const char* IsVibrationOn = "IsVibrationOn";
    static constexpr const char* IsGuideStart = "IsGuideStart";
    static constexpr const char* IsGuideCompleted = "IsGuideCompleted";
    // The skill-up guide never starts in the video build, so the reception guide waits for this
    // one only in the other builds.
    static constexpr const char* IsSkillUpGuideCompleted = "IsSkillUpGuideCompleted";
    static constexpr const char* IsReceptionGuideCompleted = "IsReceptionGuideCompleted";
    static constexpr const char* UnlockAreas = "UnlockAreas";
    // The one key that cannot be derived from its constant's name: a lookup of "StationIdLvDic"
    // would miss the saved entry.
    static constexpr const char* StationIdLvDic = "StationData";
    static constexpr const char* StationTimeData = "StationTimeData";
    static constexpr const char* StationPositionData = "StationPositionData";
    static constexpr const char* StationFileData = "StationFileData";
    static constexpr const char* StationFolderData = "StationFolderData";
    // Folders in secretaries' hands, by the station they were taken from.
    static constexpr const char* SecretaryFolderData = "SecretaryFolderData";
    static constexpr const char* UpgradedSkills = "UpgradedSkills";
    static constexpr const char* SignedFiles = "SignedFiles";
    static constexpr const char* MaxSignFiles = "MaxSignFiles";
    static constexpr const char* ReceptionId = "ReceptionId";
    static constexpr const char* PendingReceptionReward = "PendingReceptionReward";
    static constexpr const char* TaskData = "TaskData";
    static constexpr const char* ChapterData = "ChapterData";
    static constexpr const char* ArrestCriminalCount = "ArrestCriminalCount";
    static constexpr const char* TaskRequireCriminalCount = "TaskRequireCriminalCount";
    // Real seconds of the double-speed boost left.
    static constexpr const char* BoostDuration = "BoostDuration";
};
