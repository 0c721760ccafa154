// Tests of loading the configuration tables (the happy path, every kind of malformed file) and
// of the lookups the game makes on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "engine/core/Log.h"
#include "state/config/ExcelConfig.h"
#include "state/config/TableLoader.h"

namespace {

using config_test::Join;
using config_test::LoadSmall;
using config_test::ReadText;
using config_test::SmallTables;
using config_test::TempDir;
using config_test::WriteText;

// Checks typed values cell by cell against the small fixture tables. The lookup tests further down
// load the same fixture, so a changed fixture row can move their expected levels and counts too.
TEST(ExcelConfigLoad, ReadsEveryTableOfTheFixture) {
    const ExcelConfig c = LoadSmall();
    // An ASSERT, because the lines below index the vector: with fewer than four tables,
    // Office_Level[3] would read past its end.
    ASSERT_EQ(c.Office_Level.size(), 4u);
    EXPECT_EQ(c.Office_Level[0].Count(), 5);
    EXPECT_EQ(c.Office_Level[3].Count(), 4);
    EXPECT_EQ(c.Station.Count(), 4);
    EXPECT_EQ(c.Star.Count(), 4);
    EXPECT_EQ(c.Exp.Count(), 3);

    const Office_Level_Entity* row = c.Office_Level[0].Get(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->income, 6);
    EXPECT_EQ(row->cost, 120);
    EXPECT_EQ(row->time, 5.0f);
    EXPECT_EQ(row->file, 4.5f);

    const Station_Entity* finance = c.Station.Get(2);
    ASSERT_NE(finance, nullptr);
    EXPECT_EQ(finance->name, "Ministry of Finance");
    EXPECT_EQ(finance->roomType, RoomType::None);
    // The price is spread over two columns, so they are joined with ColumnMoney and compared as
    // one amount. CompareTo gives 0 for equal amounts.
    EXPECT_EQ(ColumnMoney(finance->unlock, finance->unlock_ten).CompareTo(Money(5000.0f, 0)), 0);
    EXPECT_EQ(c.Station.Get(3)->roomType, RoomType::Toilet);
    EXPECT_EQ(c.Station.Get(0)->description1, "Earns money, every cycle");
    // An empty cell in a text column loads as an empty string and is no error, unlike an empty
    // cell in a number column.
    EXPECT_EQ(c.Station.Get(0)->property3, "");

    const Event_Text_Entity* text = c.Event_Text.Get(2);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->reply, "Trade, yes! \"Fair\" trade.");
    EXPECT_EQ(text->effect1, ItemTypes::Money);
    EXPECT_EQ(text->effect1_value, 100.0f);
    EXPECT_EQ(c.Event_Text.Get(1)->effect1, ItemTypes::Approval);
    EXPECT_EQ(c.Event_Text.Get(1)->effect1_value, 0.5f);
    EXPECT_EQ(c.Task.Get(2)->taskType, TaskType::LevelUp);

    // Id lists keep their order and may have blanks after the commas.
    EXPECT_EQ(ExcelConfig::IdList(c.Event_MainGroup.Get(1)->subGroup),
              (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(ExcelConfig::IdList(c.Event_MainGroup.Get(2)->subGroup),
              (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(ExcelConfig::IdList(c.Event_SubGroup.Get(2)->event_text),
              (std::vector<std::int32_t>{3}));

    // Rows remember where they came from.
    EXPECT_EQ(c.Station.source, SmallTables() + "/Station.csv");
    EXPECT_EQ(c.Station.lines, (std::vector<int>{2, 3, 4, 5}));
}

// Writes a loaded table, parses that text and writes it again; both texts must match. Equal texts
// alone would not show a value that changed in the first write and then stayed stable, so single
// cells are also compared with what was loaded.
TEST(ExcelConfigLoad, WrittenTablesReadBackTheSame) {
    const ExcelConfig c = LoadSmall();
    std::vector<std::string> errors;
    const std::string stationText = TableLoader::Write(c.Station);
    Station again;
    ASSERT_TRUE(TableLoader::Parse(stationText, "Station.csv", again, errors)) << Join(errors);
    EXPECT_EQ(TableLoader::Write(again), stationText);
    EXPECT_EQ(again.Get(0)->description1, "Earns money, every cycle");

    const std::string textText = TableLoader::Write(c.Event_Text);
    Event_Text textAgain;
    ASSERT_TRUE(TableLoader::Parse(textText, "Event_Text.csv", textAgain, errors)) << Join(errors);
    EXPECT_EQ(TableLoader::Write(textAgain), textText);
    EXPECT_EQ(textAgain.Get(2)->reply, c.Event_Text.Get(2)->reply);
}

// Replaces line `line` (1 = the header) of a file.
std::function<void(const std::string&)> SetLine(std::string file, int line, std::string text) {
    // Captures by value: the returned function runs later, from the case loop, when the parameters
    // of SetLine are gone.
    return [=](const std::string& dir) {
        const std::string path = dir + "/" + file;
        std::string all = ReadText(path);
        std::size_t start = 0;
        for (int i = 1; i < line; ++i) start = all.find('\n', start) + 1;
        std::size_t end = all.find('\n', start);
        // end points at the line break itself, which therefore stays in the file. The lines below
        // keep their numbers, and the line numbers in the expected messages depend on that.
        WriteText(path, all.substr(0, start) + text + all.substr(end));
    };
}

std::function<void(const std::string&)> Remove(std::string file) {
    return [=](const std::string& dir) { std::filesystem::remove(dir + "/" + file); };
}

// Puts an empty folder where a table file should be.
std::function<void(const std::string&)> MakeDirectory(std::string file) {
    return [=](const std::string& dir) {
        // The file has to go first, since a directory cannot be created under a name that a file
        // still holds.
        std::filesystem::remove(dir + "/" + file);
        std::filesystem::create_directory(dir + "/" + file);
    };
}

// Puts one fault into a fresh copy of the good tables per case and expects exactly one message for
// it. Where a message has numbers, they are the line and the field within the line, both counted
// from 1, not a character offset: in "id,exp,bonus" the unknown name is at 1:3.
TEST(ExcelConfigLoad, MalformedTablesFailWithFileLineAndColumn) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> mutate;
        std::string expected;  // after "<config dir>/"
    };
    // These are 17 names, with unlock_ten left out. A missing column has no place of its own, so
    // it is reported one past the last name, at 18.
    const std::string stationHeader =
        "id,name,roomType,unlockLv,unlock,property1,description1,property1_icon1,"
        "property1_icon2,property2,description2,property2_icon1,property2_icon2,property3,"
        "description3,property3_icon1,property3_icon2";
    // A row of the wrong length is reported at the first field that is absent or too many: "2" in
    // a two-column table gives column 2, and six fields in a five-column table give column 6.
    // Faults of a whole file or folder, such as a directory in place of a table, have no line or
    // column. The 5 MB cases check that a quoted value is cut to 60 characters and an ellipsis, so
    // one bad cell cannot flood the log.
    const Case cases[] = {
        {"missing column", SetLine("Station.csv", 1, stationHeader),
         "Station.csv:1:18: missing column 'unlock_ten'"},
        {"unknown column", SetLine("Exp.csv", 1, "id,exp,bonus"),
         "Exp.csv:1:3: unknown column 'bonus'"},
        {"column twice", SetLine("Exp.csv", 1, "id,exp,exp"),
         "Exp.csv:1:3: column 'exp' appears twice"},
        {"bad float", SetLine("Office_Level/2.csv", 3, "2,7,0,90,0,fast,0,0,2,60,0,1.5,30,0"),
         "Office_Level/2.csv:3:6: column 'time': 'fast' is not a number"},
        {"bad int",
         SetLine("Station.csv", 4,
                 "2,Finance,0,2,abc,3,Income,x,icon_income,icon_star,Files,x,icon_file,icon_up,"
                 "Staff,x,icon_position,icon_up"),
         "Station.csv:4:5: column 'unlock': 'abc' is not a whole number"},
        {"int out of range", SetLine("Exp.csv", 2, "1,99999999999"),
         "Exp.csv:2:2: column 'exp': '99999999999' is out of range"},
        {"unknown enum value",
         SetLine("Station.csv", 5,
                 "3,Toilet,9,3,2,3,,,,,Speed,x,icon_time,icon_up,Stalls,x,icon_position,icon_up"),
         "Station.csv:5:3: column 'roomType': '9' is not a RoomType (0 to 7)"},
        {"short row", SetLine("Exp.csv", 3, "2"), "Exp.csv:3:2: expected 2 fields, found 1"},
        {"long row", SetLine("Area.csv", 2, "0,Lobby,1,0,0,x"),
         "Area.csv:2:6: expected 5 fields, found 6"},
        {"duplicate id", SetLine("Star.csv", 4, "1,4,0,1"),
         "Star.csv:4:1: column 'id': duplicate id 1 (first on line 3)"},
        {"quote left open", SetLine("Event_SubGroup.csv", 2, "1,\"1,2"),
         "Event_SubGroup.csv:2:2: quoted field is not closed"},
        {"empty table file", [](const std::string& dir) { WriteText(dir + "/Skill.csv", "\n"); },
         "Skill.csv:1:1: no header row"},
        {"missing file", Remove("Skill_Up.csv"), "Skill_Up.csv:1:1: cannot read the file"},
        {"gap in level tables", Remove("Office_Level/2.csv"),
         "Office_Level: no level table for station 2 (a file 2.csv)"},
        {"5 MB cell", SetLine("Exp.csv", 2, "1," + std::string(5'000'000, 'x')),
         "Exp.csv:2:2: column 'exp': '" + std::string(60, 'x') + "…' is not a whole number"},
        {"5 MB column name", SetLine("Exp.csv", 1, "id,exp," + std::string(5'000'000, 'y')),
         "Exp.csv:1:3: unknown column '" + std::string(60, 'y') + "…'"},
        {"directory as table", MakeDirectory("Skill.csv"),
         "Skill.csv: is a directory, not a table file"},
        {"directory as level table", MakeDirectory("Office_Level/3.csv"),
         "Office_Level/3.csv: is a directory, not a table file"},
        {"level table not named by id",
         [](const std::string& dir) { WriteText(dir + "/Office_Level/extra.csv", ""); },
         "Office_Level/extra.csv: a station level table is named by its station id, like 3.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created inside the loop so that the fault of one case does not carry over into the next,
        // which would break the count of one error.
        TempDir data;
        const std::string dir = data.Path() + "/config";
        config_test::CopyTables(SmallTables(), dir);
        c.mutate(dir);

        // Must exist before LoadAll runs, because the messages it counts are logged during that
        // call.
        engine::LogCapture log;
        std::vector<std::string> errors;
        // LoadAll gets the parent folder and looks for "config" below it, while Load in the tests
        // further down gets the config folder itself.
        EXPECT_FALSE(ExcelConfig::LoadAll(data.Path(), &errors));
        // One fault must give one message, without follow-up errors from other tables. As an
        // ASSERT it also guards errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << Join(errors);
        EXPECT_EQ(errors[0], dir + "/" + c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, errors[0]), 1);
    }
}

// What a spreadsheet export leaves: padded header names and rows of empty cells.
TEST(ExcelConfigLoad, BlankRowsAreSkippedAndHeaderNamesTrimmed) {
    TempDir data;
    const std::string dir = data.Path() + "/config";
    config_test::CopyTables(SmallTables(), dir);
    WriteText(dir + "/Exp.csv", ",\n id ,\texp \r\n1,10\n,\n \t, \n2,30\n,\n,,,\n");
    ExcelConfig c;
    std::vector<std::string> errors = ExcelConfig::Load(dir, c);
    ASSERT_TRUE(errors.empty()) << Join(errors);
    EXPECT_EQ(c.Exp.Count(), 2);
    EXPECT_EQ(c.Exp.lines, (std::vector<int>{3, 6}));
    EXPECT_EQ(c.Exp.columns, (std::vector<std::string>{"id", "exp"}));
    EXPECT_EQ(c.Exp.Get(2)->exp, 30);

    // A row with something in it is still a row.
    WriteText(dir + "/Exp.csv", "id,exp\n1,10\n, 5\n");
    // The row ", 5" has an empty id, which gives the single error. Its second cell is fine, since
    // blanks around a number are accepted.
    errors = ExcelConfig::Load(dir, c);
    EXPECT_EQ(errors, (std::vector<std::string>{dir + "/Exp.csv:3:1: column 'id': '' is not a "
                                                      "whole number"}));
}

// Parsing goes on after a bad cell, so one load lists all three faults in file order. The
// duplicate is found as well, although earlier rows had already failed.
TEST(ExcelConfigLoad, ReportsEveryBadCellOfAFile) {
    TempDir data;
    const std::string dir = data.Path() + "/config";
    config_test::CopyTables(SmallTables(), dir);
    WriteText(dir + "/Exp.csv", "id,exp\n1,x\n2,y\n3,30\n3,60\n");
    ExcelConfig c;
    std::vector<std::string> errors = ExcelConfig::Load(dir, c);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          dir + "/Exp.csv:2:2: column 'exp': 'x' is not a whole number",
                          dir + "/Exp.csv:3:2: column 'exp': 'y' is not a whole number",
                          dir + "/Exp.csv:5:1: column 'id': duplicate id 3 (first on line 4)",
                      }));
}

TEST(ExcelConfigLoad, LoadAllInstallsOnlyTablesThatLoaded) {
    // The instance is shared by the whole test process, so it is cleared first; otherwise tables
    // installed by an earlier test would break the null check.
    ExcelConfig::ClearInstance();
    EXPECT_EQ(ExcelConfig::Instance(), nullptr);

    TempDir data;
    config_test::CopyTables(SmallTables(), data.Path() + "/config");
    ASSERT_TRUE(ExcelConfig::LoadAll(data.Path()));
    ASSERT_NE(ExcelConfig::Instance(), nullptr);
    EXPECT_EQ(ExcelConfig::Instance()->Station.Count(), 4);

    // A failed load leaves the tables of the run in place.
    WriteText(data.Path() + "/config/Station.csv", "id\n1\n");
    engine::LogCapture log;
    EXPECT_FALSE(ExcelConfig::LoadAll(data.Path()));
    // A lower bound, because the header holds id alone and further missing columns may be logged
    // as well.
    EXPECT_GE(log.Count(engine::LogLevel::Error, "missing column 'name'"), 1);
    ASSERT_NE(ExcelConfig::Instance(), nullptr);
    // The broken file has a single row, so a count of 4 shows that the earlier tables are still
    // installed.
    EXPECT_EQ(ExcelConfig::Instance()->Station.Count(), 4);

    EXPECT_FALSE(ExcelConfig::LoadAll(data.Path() + "/nowhere"));
    ExcelConfig::ClearInstance();
}

// Get searches by id, while At takes a position from 0. Event_MainGroup has a row with id 2, but
// its two rows are at positions 0 and 1, so At(2) is null.
TEST(ExcelConfigLookup, MissingRowsGiveNull) {
    const ExcelConfig c = LoadSmall();
    EXPECT_EQ(c.Office_Level[0].Get(6), nullptr);
    EXPECT_EQ(c.Office_Level[0].Get(0), nullptr);
    EXPECT_EQ(c.OfficeLevelOf(4), nullptr);
    EXPECT_EQ(c.OfficeLevelOf(-1), nullptr);
    // Compares addresses: the lookup hands out a pointer to the table inside the config, not to a
    // copy. The station id is the index, so with four tables ids 0 to 3 are valid.
    EXPECT_EQ(c.OfficeLevelOf(2), &c.Office_Level[2]);
    EXPECT_EQ(c.Station.Get(9), nullptr);
    EXPECT_EQ(c.Event_Text.Get(0), nullptr);
    EXPECT_EQ(c.Event_MainGroup.At(2), nullptr);
    EXPECT_EQ(c.Event_MainGroup.At(-1), nullptr);

    // With no rows at all, the lookups answer null or nullopt instead of a default level. Callers
    // have to check before they use the result.
    ExcelConfig empty;
    EXPECT_EQ(empty.MainGroupForReception(0), nullptr);
    EXPECT_EQ(empty.StarForLevel(3), nullptr);
    EXPECT_EQ(empty.ExpLevelFor(0), std::nullopt);
    EXPECT_EQ(empty.MaxExpLevel(), std::nullopt);
    EXPECT_EQ(empty.Station.Last(), nullptr);
}

TEST(ExcelConfigLookup, HighestLevels) {
    const ExcelConfig c = LoadSmall();
    EXPECT_EQ(ExcelConfig::MaxMainLevel(c.Office_Level[0]), 5);
    EXPECT_EQ(ExcelConfig::MaxFileLevel(c.Office_Level[0]), 3);
    // nullopt means there is no highest time level. Having a time is not enough to get one: row 3
    // of this same table holds a time of 5.
    EXPECT_EQ(ExcelConfig::MaxTimeLevel(c.Office_Level[0]), std::nullopt);
    EXPECT_EQ(ExcelConfig::MaxPositionLevel(c.Office_Level[2]), 3);
    EXPECT_EQ(ExcelConfig::MaxFileLevel(c.Office_Level[2]), 4);
    EXPECT_EQ(ExcelConfig::MaxTimeLevel(c.Office_Level[3]), 3);
    EXPECT_EQ(ExcelConfig::MaxPositionLevel(c.Office_Level[3]), 2);
    EXPECT_EQ(c.MaxSecretaryCapacityLevel(), 3);
    EXPECT_EQ(c.MaxSecretaryPositionLevel(), 2);
    EXPECT_EQ(c.MaxLevel(), 5);
    EXPECT_EQ(c.MaxExpLevel(), 3);

    // A zero time in the row of level 8 makes 7 the highest time level.
    Office_Level table;
    for (int id = 1; id <= 10; ++id) {
        Office_Level_Entity row;
        row.id = id;
        row.time = id == 8 ? 0.0f : 4.0f;
        table.Data.push_back(row);
    }
    // Levels 9 and 10 have a time again, yet the answer stays 7, one below the row with the zero.
    // The main level ignores the time column and reaches 10.
    EXPECT_EQ(ExcelConfig::MaxTimeLevel(table), 7);
    EXPECT_EQ(ExcelConfig::MaxMainLevel(table), 10);
}

// The second number of a row is the experience at which its level ends: 9 is still level 1, and 10
// is already level 2. The last level has no next one, so 60 and 90 both stay at 3. Values below
// zero count as level 1.
TEST(ExcelConfigLookup, ExperienceLevels) {
    const ExcelConfig c = LoadSmall();  // (1, 10), (2, 30), (3, 60)
    const std::pair<int, int> cases[] = {{0, 1},  {9, 1},  {10, 2}, {29, 2}, {30, 3},
                                         {59, 3}, {60, 3}, {90, 3}, {-5, 1}};
    for (auto [exp, level] : cases) EXPECT_EQ(c.ExpLevelFor(exp), level) << "exp " << exp;
}

TEST(ExcelConfigLookup, StarIsTheLastRowReached) {
    ExcelConfig c = LoadSmall();  // stars 0..3 from levels 0, 2, 4, 5
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {9, 3}};
    for (auto [level, star] : cases) {
        ASSERT_NE(c.StarForLevel(level), nullptr);
        EXPECT_EQ(c.StarForLevel(level)->id, star) << "level " << level;
    }
    // The first star starts at level 0, so a level below that reaches no row and gives null.
    EXPECT_EQ(c.StarForLevel(-1), nullptr);

    // Table order decides, not the highest level.
    c.Star.Data = {{0, 0, 0, 0}, {1, 5, 0, 0}, {2, 3, 0, 0}};
    // Level 6 reaches both star 1 (from level 5) and star 2 (from level 3). The later row wins,
    // which gives 2. Sorting the rows or stopping at the first match would change this.
    EXPECT_EQ(c.StarForLevel(6)->id, 2);
}

// The reception number picks a row by position, modulo the row count: 7 with three rows gives
// position 1, which is id 3. The ids are out of order here, so a lookup by id or a sorted table
// would fail. For -1 the cycle runs backwards to the last row, id 9, whereas a plain % in C++
// would give -1.
TEST(ExcelConfigLookup, ReceptionsCycleThroughTheMainGroups) {
    ExcelConfig c;
    c.Event_MainGroup.Data = {{7, "1", "a"}, {3, "1", "b"}, {9, "1", "c"}};
    const std::pair<int, int> cases[] = {{0, 7}, {1, 3}, {2, 9}, {3, 7}, {7, 3}, {-1, 9}};
    for (auto [reception, id] : cases) {
        ASSERT_NE(c.MainGroupForReception(reception), nullptr);
        EXPECT_EQ(c.MainGroupForReception(reception)->id, id) << "reception " << reception;
    }
}

}  // namespace
