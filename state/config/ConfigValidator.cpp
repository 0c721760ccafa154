// The checks behind ValidateConfig: per-column rules from the row descriptions, then the rules
// that tie rows and tables together.
#include "state/config/ConfigValidator.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_set>

#include <fmt/format.h>

#include "framework/common/ListExtensions.h"

namespace {

using Kelvo::Common::ListExtensions;

// Turns a loaded ExcelConfig into a list of problem messages, and separately into a list of the
// sprites its cells name. ValidateConfig builds one Checker, whose Run first applies the column
// rules table by table and then the rules that span rows or tables. Findings go through Add into
// one shared vector, so a failed rule does not stop the run. Some checks return whether their
// table is sound, and later checks that index into that table are skipped when it is not.
// TableSpriteNames shares the office table naming and the column descriptions but uses no Checker.
std::string OfficeName(std::size_t stationId) {
    return fmt::format("Office_Level/{}", stationId);
}

// Holds the messages and the id lookups for one pass over one configuration. It keeps a reference
// to the config, so the config has to outlive it.
class Checker {
public:
    // Registers an id lookup under each table's name, so that a column rule that knows its target
    // only as a string can still query a table of another row type. The lambdas capture the tables
    // by reference and copy no rows.
    explicit Checker(const ExcelConfig& config) : c_(config) {
        ExcelConfig::ForEachTable(c_, [this](const char* name, const auto& table) {
            tables_[name] = [&table](std::int32_t id) { return table.Get(id) != nullptr; };
        });
    }

    // Meant to be called once per Checker, since it hands its message list away at the end.
    // Messages come out in the order of the calls below, column rules first.
    std::vector<std::string> Run() {
        for (std::size_t s = 0; s < c_.Office_Level.size(); ++s)
            Columns(c_.Office_Level[s], OfficeName(s));
        ExcelConfig::ForEachTable(
            c_, [this](const char* name, const auto& table) { Columns(table, name); });

        // The result is kept because OfficeLevels treats a position in Office_Level as a station
        // id, which means nothing when the Station ids are out of range.
        const bool stationsSound = Stations();
        IdsFromZero(c_.Area, "Area", "area");
        // Also kept for later: OfficeLevels compares its top levels with the stars only when the
        // star rows are usable.
        const bool starsSound = Stars();
        if (stationsSound) OfficeLevels(starsSound);
        StaffLevels();
        Exps();
        if (c_.Level.Data.empty())
            Add("Level", "the table has no rows; the bubbles read its first and last row");
        if (c_.Event_MainGroup.Data.empty())
            Add("Event_MainGroup", "the table has no rows; every reception takes one");
        SkillObjects();
        // messages_ is a member, so a plain return would copy it; the move leaves the Checker
        // without its messages.
        return std::move(messages_);
    }

private:
    const ExcelConfig& c_;
    std::vector<std::string> messages_;
    // Table name to "does this id exist". The names are those ForEachTable passes, and the idOf,
    // idListOf and idTextOf of a column must match them exactly.
    std::map<std::string, std::function<bool(std::int32_t)>, std::less<>> tables_;

    void Add(const std::string& where, const std::string& text) {
        messages_.push_back(fmt::format("{}: {}", where, text));
    }

    // An unknown table name gives false just like a missing id, so a column that names a table not
    // registered here reports each of its ids as missing.
    bool HasRow(const std::string& table, std::int32_t id) const {
        auto it = tables_.find(table);
        return it != tables_.end() && it->second(id);
    }

    // Rules written on the columns of the row description.
    template <class Row>
    void Columns(const ConfigTable<Row>& table, const std::string& name) {
        // The same description drives any row type, so a rule added to a column's description is
        // applied here without a change to this loop.
        const auto& columns = ConfigFields<Row>::Of().Columns();
        std::unordered_set<std::int32_t> ids;
        for (std::size_t i = 0; i < table.Data.size(); ++i) {
            const Row& row = table.Data[i];
            // insert reports false for an id already in the set, so the message lands on the
            // repeat and not on the first row. With ids 4, 7, 4 the third row is named.
            if (!ids.insert(row.id).second)
                Add(table.Where(i, name, "id"),
                    fmt::format("column 'id': duplicate id {}", row.id));
            for (const ConfigColumn<Row>& col : columns) {
                // A lambda, so that the position text is built only for cells that need it; Where
                // searches the header by column name on each call.
                auto where = [&] { return table.Where(i, name, col.name); };
                // The minimum itself is allowed: with a minimum of 1, a cell of 1 passes and 0 is
                // reported.
                if (col.minimum && col.number(row) < *col.minimum)
                    Add(where(), fmt::format("column '{}': {} is below {}", col.name,
                                             col.write(row), *col.minimum));
                if (!col.idOf.empty()) {
                    auto id = static_cast<std::int32_t>(col.number(row));
                    if (!HasRow(col.idOf, id))
                        Add(where(), fmt::format("column '{}': no {} row has id {}", col.name,
                                                 col.idOf, id));
                }
                // The remaining rules read the cell through col.text, so columns of other kinds
                // stop here.
                if (col.kind != ColumnKind::Text) continue;
                const std::string& text = col.text(row);
                // An empty cell in a required column gets this one message; the continue keeps the
                // id rules from reporting the same cell again.
                if (col.notEmpty && text.empty()) {
                    Add(where(), fmt::format("column '{}' is empty", col.name));
                    continue;
                }
                if (!col.idListOf.empty()) IdListColumn(where(), col.name, col.idListOf, text);
                if (!col.idTextOf.empty()) IdText(where(), col.name, col.idTextOf, text);
            }
        }
    }

    // Splits on commas and checks each piece by itself, so one cell can give several messages.
    // "3,,5" is taken as "3", "" and "5", with the empty piece handed to ParsePiece like the
    // others.
    void IdListColumn(const std::string& where, const std::string& column,
                      const std::string& target, std::string_view text) {
        std::size_t start = 0;
        while (true) {
            std::size_t comma = text.find(',', start);
            std::string_view piece = text.substr(
                start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            std::int32_t id = 0;
            if (!ListExtensions::ParsePiece(piece, id)) {
                Add(where,
                    fmt::format("column '{}': '{}' in \"{}\" is not an id", column, piece, text));
            } else if (!HasRow(target, id)) {
                Add(where, fmt::format("column '{}': no {} row has id {}", column, target, id));
            }
            // The test comes after the piece is handled so that the last one, which has no comma
            // behind it, is checked too. After a trailing comma, start equals text.size(), which
            // substr accepts and answers with an empty piece.
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }

    // For a text cell that holds a single id: the whole text must parse, so a comma list is not
    // split here. Also used by SkillObjects, where the need for an id depends on another table.
    void IdText(const std::string& where, const std::string& column, const std::string& target,
                std::string_view text) {
        std::int32_t id = 0;
        if (!ListExtensions::ParsePiece(text, id))
            Add(where, fmt::format("column '{}': '{}' is not a {} id", column, text, target));
        else if (!HasRow(target, id))
            Add(where, fmt::format("column '{}': no {} row has id {}", column, target, id));
    }

    // Ids 0, 1, 2 ... (any order): the world numbers its objects that way and looks each up.
    template <class Row>
    bool IdsFromZero(const ConfigTable<Row>& table, const std::string& name, const char* what) {
        bool sound = true;
        const auto n = static_cast<std::int32_t>(table.Data.size());
        for (std::size_t i = 0; i < table.Data.size(); ++i) {
            const std::int32_t id = table.Data[i].id;
            // With three rows the accepted ids are 0 to 2, so an id of 3 is reported as outside 0
            // to 2. Each offending row gets its own message.
            if (id < 0 || id >= n) {
                Add(table.Where(i, name, "id"),
                    fmt::format("column 'id': {} id {} is outside 0 to {}; the ids run 0, 1, 2 "
                                "... without gaps",
                                what, id, n - 1));
                sound = false;
            }
        }
        return sound;
    }

    // Ids 1, 2, 3 ... in table order: levels are looked up by id and counted by position.
    template <class Row>
    bool IdsFromOneInOrder(const ConfigTable<Row>& table, const std::string& name) {
        // True from this method therefore also means at least one row, which callers rely on when
        // they read Data[0].
        if (table.Data.empty()) {
            Add(name, "the table has no rows; it needs at least the row of level 1");
            return false;
        }
        for (std::size_t i = 0; i < table.Data.size(); ++i) {
            const auto expected = static_cast<std::int32_t>(i + 1);
            // Stops at the first mismatch, because one missing row shifts all that follow: ids 1,
            // 3, 4 give only "expected level 2, found 3".
            if (table.Data[i].id != expected) {
                Add(table.Where(i, name, "id"),
                    fmt::format("column 'id': expected level {}, found {}; the levels run 1, 2, "
                                "3 ... in order",
                                expected, table.Data[i].id));
                return false;
            }
        }
        return true;
    }

    bool Stations() {
        const auto& t = c_.Station;
        // Both rows are required before the ids are looked at, as OfficeLevels gives stations 0
        // and 1 rules of their own.
        if (t.Data.size() < 2) {
            Add("Station", "the president's office (0) and the secretary station (1) need rows");
            return false;
        }
        return IdsFromZero(t, "Station", "station");
    }

    // Requires levels that start at 0 and strictly rise, and ids that go up by one from whatever
    // the first id is. StarsCover depends on this: it takes the last row as the highest star and
    // row 1 as the second.
    bool Stars() {
        const auto& t = c_.Star;
        if (t.Data.empty()) {
            Add("Star", "the table has no rows; every station needs a star row from level 0");
            return false;
        }
        bool sound = true;
        if (t.Data[0].level != 0) {
            Add(t.Where(0, "Star", "level"),
                fmt::format("column 'level': the first star starts at level {}, not 0, so "
                            "stations below it have no star",
                            t.Data[0].level));
            sound = false;
        }
        // Starts at 1 because each row is compared with the one before it. Both rules are tested
        // on each row, so a row can give two messages.
        for (std::size_t i = 1; i < t.Data.size(); ++i) {
            if (t.Data[i].id != t.Data[i - 1].id + 1) {
                Add(t.Where(i, "Star", "id"),
                    fmt::format("column 'id': expected {}, found {}; the panels look up the star "
                                "before and after by id",
                                t.Data[i - 1].id + 1, t.Data[i].id));
                sound = false;
            }
            // Equal levels fail as well: with levels 0, 10, 10 the third star is reported.
            if (t.Data[i].level <= t.Data[i - 1].level) {
                Add(t.Where(i, "Star", "level"),
                    fmt::format("column 'level': {} does not rise above the previous star's {}",
                                t.Data[i].level, t.Data[i - 1].level));
                sound = false;
            }
        }
        return sound;
    }

    // Reports on a level column that is closed by a row holding 0. An empty maxLevel means no such
    // row was found, so the message names the table; a value below 1 means the 0 already stands in
    // the first row, so the message points there. Callers must pass a table with rows.
    void EndRow(const Office_Level& table, const std::string& name, const char* column,
                std::optional<std::int32_t> maxLevel) {
        if (!maxLevel) {
            Add(name, fmt::format("no row with '{}' 0 ends the {} levels", column, column));
        } else if (*maxLevel < 1) {
            Add(table.Where(0, name, column),
                fmt::format("column '{}' is 0 at level 1; the {} levels start at 1", column,
                            column));
        }
    }

    void OfficeLevels(bool starsSound) {
        const auto stationCount = c_.Station.Data.size();
        // At most one of these two loops runs. With 5 stations and 3 level tables this one names
        // stations 3 and 4; with more tables than stations the next one names the surplus.
        for (std::size_t s = c_.Office_Level.size(); s < stationCount; ++s)
            Add(OfficeName(s), fmt::format("station {} has no level table", s));
        for (std::size_t s = stationCount; s < c_.Office_Level.size(); ++s)
            Add(OfficeName(s), fmt::format("a level table for station {}, which has no Station "
                                           "row",
                                           s));

        // Only positions that have both a Station row and a level table are examined; the rest
        // were reported just above.
        for (std::size_t s = 0; s < std::min(stationCount, c_.Office_Level.size()); ++s) {
            const Office_Level& table = c_.Office_Level[s];
            const std::string name = OfficeName(s);
            // The rules below read the first row and treat ids as levels, so a table that fails
            // here is left after its one message.
            if (!IdsFromOneInOrder(table, name)) continue;
            // Placed after the id check, so the table of station 1 must still have levels in order
            // even though its columns are not examined.
            if (s == 1) continue;  // the secretary station levels come from Staff_Level

            const Station_Entity* station = c_.Station.Get(static_cast<std::int32_t>(s));
            const bool office = station->roomType == RoomType::None;
            if (table.Data[0].time <= 0.0f)
                Add(table.Where(0, name, "time"),
                    "column 'time': level 1 needs a work cycle above 0");
            // Which columns need an end row depends on the station: station 0 only "file", other
            // stations without a room type "position" and "file", and the rest "time" and
            // "position".
            if (s == 0) {
                EndRow(table, name, "file", ExcelConfig::MaxFileLevel(table));
            } else if (office) {
                EndRow(table, name, "position", ExcelConfig::MaxPositionLevel(table));
                EndRow(table, name, "file", ExcelConfig::MaxFileLevel(table));
            } else {
                EndRow(table, name, "time", ExcelConfig::MaxTimeLevel(table));
                EndRow(table, name, "position", ExcelConfig::MaxPositionLevel(table));
            }
            // Stations with a room type are not measured against the stars. starsSound is needed
            // because StarsCover reads the last star without testing for an empty table.
            if (starsSound && (s == 0 || office))
                StarsCover(name, *ExcelConfig::MaxMainLevel(table));
        }
    }

    // The upgrade panel shows the star bar from the current star to the next below the top
    // level, and from the previous star to the current one at the top level.
    void StarsCover(const std::string& name, std::int32_t maxLevel) {
        const auto& stars = c_.Star.Data;
        // With a top level of 1 there is no level below the top, so no next star is needed. With
        // stars at 0, 10 and 20, a top level of 20 passes, since level 19 still has the star at 20
        // ahead; a top level of 25 is reported.
        if (maxLevel > 1 && stars.back().level < maxLevel)
            Add(name, fmt::format("the last star starts at level {}, below the top level {}; "
                                  "levels under the top need a next star",
                                  stars.back().level, maxLevel));
        // The size is tested first so that stars[1] exists when it is read. If the second star
        // starts at 10, a top level of 9 is reported and 10 passes.
        if (stars.size() < 2 || stars[1].level > maxLevel)
            Add(name, fmt::format("the top level {} has the first star; it needs a star before "
                                  "the one it reaches",
                                  maxLevel));
    }

    // The secretary's counterpart of EndRow, written out because EndRow takes an Office_Level
    // table. The early return also ensures that there is a first row to point at.
    void StaffLevels() {
        const auto& t = c_.Staff_Level;
        if (!IdsFromOneInOrder(t, "Staff_Level")) return;
        std::optional<std::int32_t> max = c_.MaxSecretaryPositionLevel();
        if (!max) {
            Add("Staff_Level", "no row with 'position' 0 ends the secretary position levels");
        } else if (*max < 1) {
            Add(t.Where(0, "Staff_Level", "position"),
                "column 'position' is 0 at level 1; the secretary position levels start at 1");
        }
    }

    // The exp column holds the total at which a level ends, so it has to start above 0 and
    // strictly rise. Totals of 100, 250, 250 give a message for level 3.
    void Exps() {
        const auto& t = c_.Exp;
        if (!IdsFromOneInOrder(t, "Exp")) return;
        if (t.Data[0].exp <= 0)
            Add(t.Where(0, "Exp", "exp"),
                fmt::format("column 'exp': level 1 ends at {}; it must end above 0",
                            t.Data[0].exp));
        for (std::size_t i = 1; i < t.Data.size(); ++i) {
            if (t.Data[i].exp <= t.Data[i - 1].exp)
                Add(t.Where(i, "Exp", "exp"),
                    fmt::format("column 'exp': {} does not rise above the previous level's {}",
                                t.Data[i].exp, t.Data[i - 1].exp));
        }
    }

    // A skill whose description names a station takes the station from skill_object.
    void SkillObjects() {
        const auto& t = c_.Skill_Up;
        for (std::size_t i = 0; i < t.Data.size(); ++i) {
            const Skill_Up_Entity& row = t.Data[i];
            const Skill_Entity* skill = c_.Skill.Get(row.skill);
            // Skips steps whose skill has no row, and those whose description lacks the
            // placeholder; for the latter skill_object may hold anything.
            if (!skill || skill->desc.find("*StationName*") == std::string::npos) continue;
            IdText(t.Where(i, "Skill_Up", "skill_object"), "skill_object", "Station",
                   row.skill_object);
        }
    }
};

}  // namespace

// The Checker is a temporary that refers to config only during this call; the returned strings are
// independent of it.
std::vector<std::string> ValidateConfig(const ExcelConfig& config) {
    return Checker(config).Run();
}

namespace {
// Walks column by column and then down the rows, so the output groups the cells of one sprite
// column together. Empty cells name no picture and are left out.
template <class Row>
void SpriteCells(const ConfigTable<Row>& table, const std::string& name,
                 std::vector<TableSprite>& out) {
    for (const ConfigColumn<Row>& col : ConfigFields<Row>::Of().Columns()) {
        if (!col.spriteName) continue;
        for (std::size_t i = 0; i < table.Data.size(); ++i)
            if (const std::string& sprite = col.text(table.Data[i]); !sprite.empty())
                out.push_back(
                    {fmt::format("{}: column '{}'", table.Where(i, name, col.name), col.name),
                     sprite});
    }
}
}  // namespace

// Names are listed once per cell or skill step, so a picture used in several places appears
// several times, each with its own position.
std::vector<TableSprite> TableSpriteNames(const ExcelConfig& config) {
    std::vector<TableSprite> out;
    for (std::size_t s = 0; s < config.Office_Level.size(); ++s)
        SpriteCells(config.Office_Level[s], OfficeName(s), out);
    ExcelConfig::ForEachTable(
        config, [&](const char* name, const auto& table) { SpriteCells(table, name, out); });
    const auto& steps = config.Skill_Up;
    for (std::size_t i = 0; i < steps.Data.size(); ++i) {
        const Skill_Up_Entity& step = steps.Data[i];
        // The icon name is derived from the step and does not stand in a cell, so the column walk
        // above cannot find it.
        std::string icon = config.SkillIconName(step);
        if (icon.empty()) continue;
        std::string where = fmt::format("{}: the icon of skill {}",
                                        steps.Where(i, "Skill_Up", "skill"), step.skill);
        // Steps of one skill can differ in their station, so the message names it when there is
        // one.
        if (!step.skill_object.empty())
            where += fmt::format(" for station '{}'", step.skill_object);
        out.push_back({std::move(where), std::move(icon)});
    }
    return out;
}
