// The configuration tables of the game, read once at start-up from data/config/ and read-only
// afterwards, with the lookups the game makes on them. Lookups that find no row give null.
//
// Files: data/config/<Table>.csv for each table, and data/config/Office_Level/<station id>.csv
// for the level table of each station (ids 0, 1, 2 ... without gaps). Each file starts with a
// header naming the row record's columns; enumerations are written as integers; id lists
// (`subGroup`, `event_text`) are one field written in double quotes, e.g. "3,1,2".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/config/ConfigRows.h"

class ExcelConfig {
public:
    // Entry i is the level table of the station with id i.
    std::vector<::Office_Level> Office_Level;
    ::Staff_Level Staff_Level;
    ::Level Level;
    ::Level_President Level_President;
    ::Star Star;
    ::Station Station;
    ::Area Area;
    ::Skill Skill;
    ::Skill_Up Skill_Up;
    ::Task Task;
    ::Exp Exp;
    ::Event_MainGroup Event_MainGroup;
    ::Event_SubGroup Event_SubGroup;
    ::Event_Text Event_Text;

    // --- Loading -------------------------------------------------------------------------

    // Reads every table from `configDir` into `out`; returns the problems found (none when the
    // tables loaded).
    static std::vector<std::string> Load(const std::string& configDir, ExcelConfig& out);

    // Reads the tables from `<dataDir>/config` and, when every table loaded, makes them the
    // tables of the run. Each problem is logged as an error (and added to `errors` when
    // given); on failure the tables of the run stay as they were.
    static bool LoadAll(const std::string& dataDir, std::vector<std::string>* errors = nullptr);

    // The tables of the run; null before a successful LoadAll or SetInstance.
    static const ExcelConfig* Instance();
    // Puts tables made in code in place (tests, tools).
    static void SetInstance(ExcelConfig config);
    static void ClearInstance();

    // Calls fn(name, table) for every table but the station level tables, in the order above;
    // `config` may be const.
    template <class Config, class Fn>
    static void ForEachTable(Config& config, Fn&& fn) {
        fn("Staff_Level", config.Staff_Level);
        fn("Level", config.Level);
        fn("Level_President", config.Level_President);
        fn("Star", config.Star);
        fn("Station", config.Station);
        fn("Area", config.Area);
        fn("Skill", config.Skill);
        fn("Skill_Up", config.Skill_Up);
        fn("Task", config.Task);
        fn("Exp", config.Exp);
        fn("Event_MainGroup", config.Event_MainGroup);
        fn("Event_SubGroup", config.Event_SubGroup);
        fn("Event_Text", config.Event_Text);
    }

    // --- Lookups -------------------------------------------------------------------------

    // The level table of a station; null for an id without one.
    const ::Office_Level* OfficeLevelOf(std::int32_t stationId) const;

    // The main group of the reception numbered `receptionId`: the row at that index modulo the
    // row count. Null when the table is empty.
    const Event_MainGroup_Entity* MainGroupForReception(std::int32_t receptionId) const;

    // A station's star row: the last row, in table order, whose `level` is at most `level`.
    const Star_Entity* StarForLevel(std::int32_t level) const;

    // The player level for a total experience: the id of the first row whose `exp` exceeds it,
    // or of the last row once the experience reaches the last row's `exp`. Empty when the
    // table is empty.
    std::optional<std::int32_t> ExpLevelFor(std::int32_t exp) const;

    // Highest levels. The main level is the last row's id; time, position and file end one
    // below the first row where that column is 0 (empty when no row ends them).
    static std::optional<std::int32_t> MaxMainLevel(const ::Office_Level& table);
    static std::optional<std::int32_t> MaxTimeLevel(const ::Office_Level& table);
    static std::optional<std::int32_t> MaxPositionLevel(const ::Office_Level& table);
    static std::optional<std::int32_t> MaxFileLevel(const ::Office_Level& table);
    std::optional<std::int32_t> MaxSecretaryCapacityLevel() const;
    std::optional<std::int32_t> MaxSecretaryPositionLevel() const;
    std::optional<std::int32_t> MaxLevel() const;
    std::optional<std::int32_t> MaxExpLevel() const;

    // The ids of a `subGroup` or `event_text` list, in order; bad pieces are logged and left out.
    static std::vector<std::int32_t> IdList(std::string_view text);

    // The picture of a skill step: its skill's `ui_icon` with "*StationNumber*" replaced by the
    // step's `skill_object`. Empty when no skill row has the step's `skill`.
    std::string SkillIconName(const Skill_Up_Entity& step) const;
};
