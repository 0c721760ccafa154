// Tests of the table checks: the fixture tables pass, each broken rule gives its message, and
// the tables shipped in data/config pass once they exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "state/config/ConfigValidator.h"
#include "state/config/ExcelConfig.h"

namespace {

using config_test::Join;
using config_test::LoadSmall;
using config_test::SmallTables;

// Runs ValidateConfig on whole table sets and compares the messages it returns: none for the
// fixture and shipped tables, and an exact list for each deliberately broken set. Tables are
// broken in memory after loading, so messages still name the file, line and column the rows were
// read from. The expectations therefore depend on the row order and values of the fixture files,
// and a change there can move many of them. The last test checks the list of pictures that
// TableSpriteNames collects from the same tables.
TEST(ConfigValidator, FixtureTablesPass) {
    const std::vector<std::string> messages = ValidateConfig(LoadSmall());
    EXPECT_TRUE(messages.empty()) << Join(messages);
}

TEST(ConfigValidator, EachBrokenRuleIsReported) {
    const std::string dir = SmallTables() + "/";
    // One deliberate fault: mutate changes a freshly loaded config, and expected holds every
    // message that change causes, in any order. A fault that breaks two rules needs both messages
    // here, as a zero time at level 1 does.
    struct Case {
        const char* what;
        std::function<void(ExcelConfig&)> mutate;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"station without level table",
         [](ExcelConfig& c) { c.Office_Level.resize(3); },
         {"Office_Level/3: station 3 has no level table"}},
        {"level table without station",
         [](ExcelConfig& c) { c.Office_Level.push_back(c.Office_Level[2]); },
         {"Office_Level/4: a level table for station 4, which has no Station row"}},
        {"levels out of order",
         [](ExcelConfig& c) { c.Office_Level[0].Data[2].id = 7; },
         {dir + "Office_Level/0.csv:4:1: column 'id': expected level 3, found 7; the levels "
                "run 1, 2, 3 ... in order"}},
        {"office without position end row",
         [](ExcelConfig& c) {
             // Every row gets a 1, so no 0 is left to end the levels, whichever row held it.
             for (auto& row : c.Office_Level[2].Data) row.position = 1;
         },
         {"Office_Level/2: no row with 'position' 0 ends the position levels"}},
        {"president's office without file end row",
         [](ExcelConfig& c) {
             // The same end rule on another column: each kind of level needs its own 0 row, and
             // the untouched position column must stay silent.
             for (auto& row : c.Office_Level[0].Data) row.file = 1;
         },
         {"Office_Level/0: no row with 'file' 0 ends the file levels"}},
        {"room with zero time at level 1",
         [](ExcelConfig& c) { c.Office_Level[3].Data[0].time = 0; },
         {dir + "Office_Level/3.csv:2:6: column 'time': level 1 needs a work cycle above 0",
          dir + "Office_Level/3.csv:2:6: column 'time' is 0 at level 1; the time levels start "
                "at 1"}},
        {"negative price",
         [](ExcelConfig& c) { c.Office_Level[2].Data[0].cost = -5; },
         {dir + "Office_Level/2.csv:2:4: column 'cost': -5 is below 0"}},
        {"station ids with a gap",
         [](ExcelConfig& c) { c.Station.Data[3].id = 5; },
         {dir + "Station.csv:5:1: column 'id': station id 5 is outside 0 to 3; the ids run 0, "
                "1, 2 ... without gaps"}},
        {"area ids with a gap",
         [](ExcelConfig& c) { c.Area.Data[1].id = 2; },
         {dir + "Area.csv:3:1: column 'id': area id 2 is outside 0 to 1; the ids run 0, 1, 2 "
                "... without gaps"}},
        {"first star above level 0",
         [](ExcelConfig& c) { c.Star.Data[0].level = 1; },
         {dir + "Star.csv:2:2: column 'level': the first star starts at level 1, not 0, so "
                "stations below it have no star"}},
        {"star levels not rising",
         [](ExcelConfig& c) { c.Star.Data[2].level = 2; },
         {dir + "Star.csv:4:2: column 'level': 2 does not rise above the previous star's 2"}},
        {"star ids with a gap",
         [](ExcelConfig& c) { c.Star.Data[3].id = 5; },
         {dir + "Star.csv:5:1: column 'id': expected 3, found 5; the panels look up the star "
                "before and after by id"}},
        {"stars end below the top level",
         [](ExcelConfig& c) { c.Star.Data.pop_back(); },
         {"Office_Level/0: the last star starts at level 4, below the top level 5; levels "
          "under the top need a next star",
          "Office_Level/2: the last star starts at level 4, below the top level 5; levels "
          "under the top need a next star"}},
        {"top level still on the first star",
         [](ExcelConfig& c) {
             // Starting at index 1 keeps the first star at level 0, and adding the same 10 to the
             // rest keeps the levels rising, so those two rules stay quiet. The second star moves
             // from level 2 to 12, beyond the top level 5, which leaves the top level on the first
             // star.
             for (std::size_t i = 1; i < c.Star.Data.size(); ++i) c.Star.Data[i].level += 10;
         },
         {"Office_Level/0: the top level 5 has the first star; it needs a star before the one "
          "it reaches",
          "Office_Level/2: the top level 5 has the first star; it needs a star before the one "
          "it reaches"}},
        {"secretary carries nothing",
         [](ExcelConfig& c) { c.Staff_Level.Data[1].capacity = 0; },
         {dir + "Staff_Level.csv:3:2: column 'capacity': 0 is below 1"}},
        {"secretary positions never end",
         [](ExcelConfig& c) { c.Staff_Level.Data[2].position = 3; },
         {"Staff_Level: no row with 'position' 0 ends the secretary position levels"}},
        {"experience not rising",
         [](ExcelConfig& c) { c.Exp.Data[2].exp = 30; },
         {dir + "Exp.csv:4:2: column 'exp': 30 does not rise above the previous level's 30"}},
        {"level 1 ends at no experience",
         [](ExcelConfig& c) { c.Exp.Data[0].exp = 0; },
         {dir + "Exp.csv:2:2: column 'exp': level 1 ends at 0; it must end above 0"}},
        {"experience levels not from 1",
         [](ExcelConfig& c) { c.Exp.Data[0].id = 0; },
         {dir + "Exp.csv:2:1: column 'id': expected level 1, found 0; the levels run 1, 2, 3 "
                "... in order"}},
        {"rows made in code are named by position",
         [](ExcelConfig& c) {
             c.Exp.source.clear();
             c.Exp.Data[2].exp = 30;
         },
         {"Exp row 3: column 'exp': 30 does not rise above the previous level's 30"}},
        {"no level rows",
         [](ExcelConfig& c) { c.Level.Data.clear(); },
         {"Level: the table has no rows; the bubbles read its first and last row"}},
        {"no receptions",
         [](ExcelConfig& c) { c.Event_MainGroup.Data.clear(); },
         {"Event_MainGroup: the table has no rows; every reception takes one"}},
        {"sub-group that does not exist",
         [](ExcelConfig& c) { c.Event_MainGroup.Data[0].subGroup = "3, 9"; },
         {dir + "Event_MainGroup.csv:2:2: column 'subGroup': no Event_SubGroup row has id 9"}},
        {"empty piece in a choice list",
         [](ExcelConfig& c) { c.Event_SubGroup.Data[0].event_text = "1,,2"; },
         {dir + "Event_SubGroup.csv:2:2: column 'event_text': '' in \"1,,2\" is not an id"}},
        {"reception without sub-groups",
         [](ExcelConfig& c) { c.Event_MainGroup.Data[1].subGroup.clear(); },
         {dir + "Event_MainGroup.csv:3:2: column 'subGroup' is empty"}},
        {"guest without body model",
         [](ExcelConfig& c) { c.Event_MainGroup.Data[1].role.clear(); },
         {dir + "Event_MainGroup.csv:3:3: column 'role' is empty"}},
        {"skill step of a missing skill",
         [](ExcelConfig& c) { c.Skill_Up.Data[1].skill = 7; },
         {dir + "Skill_Up.csv:3:3: column 'skill': no Skill row has id 7"}},
        {"skill naming a missing station",
         [](ExcelConfig& c) { c.Skill_Up.Data[0].skill_object = "9"; },
         {dir + "Skill_Up.csv:2:4: column 'skill_object': no Station row has id 9"}},
        {"skill naming no station",
         [](ExcelConfig& c) { c.Skill_Up.Data[0].skill_object = "finance"; },
         {dir + "Skill_Up.csv:2:4: column 'skill_object': 'finance' is not a Station id"}},
        {"duplicate ids in tables made in code",
         [](ExcelConfig& c) { c.Event_Text.Data.push_back(c.Event_Text.Data[0]); },
         {"Event_Text row 4: column 'id': duplicate id 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded anew for each case, since the mutations resize tables and overwrite cells; a
        // shared config would carry one fault into the next case.
        ExcelConfig config = LoadSmall();
        c.mutate(config);
        std::vector<std::string> messages = ValidateConfig(config);
        std::vector<std::string> expected = c.expected;
        // Sorting both lists leaves the order in which the rules run out of the comparison. The
        // lists must still match exactly, so an extra message fails the case just as a missing one
        // does. The expected list is copied first because the cases are const.
        std::sort(messages.begin(), messages.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(messages, expected) << Join(messages);
    }
}

TEST(ConfigValidator, ShippedTablesPass) {
    const std::string dataDir = DOS_DEFAULT_DATA_DIR;
    // A folder that is absent skips the test, while one that exists but does not load or validate
    // fails it.
    if (!std::filesystem::is_directory(dataDir + "/config"))
        GTEST_SKIP() << "no tables in " << dataDir << "/config yet";
    ExcelConfig config;
    std::vector<std::string> errors = ExcelConfig::Load(dataDir + "/config", config);
    // Stops here on a load problem, because checking half-read tables would bury the cause under
    // messages that follow from it.
    ASSERT_TRUE(errors.empty()) << Join(errors);
    const std::vector<std::string> messages = ValidateConfig(config);
    EXPECT_TRUE(messages.empty()) << Join(messages);
}

}  // namespace

namespace {

// Every picture the tables name, each with the cell that names it, so that the data check can
// say where a missing one is asked for.
TEST(ConfigValidator, TableSpritesAreEveryFilledIconCellAndEachSkillStepsIcon) {
    const std::string dir = SmallTables() + "/";
    ExcelConfig c = LoadSmall();
    // The placeholder stands twice so that replacing only the first one is noticed: for station 2
    // the name must become icon_2_of_2.
    c.Skill.Data[0].ui_icon = "icon_*StationNumber*_of_*StationNumber*";
    std::vector<std::string> listed;
    // Place and name are joined into one string, so a right picture listed under the wrong cell
    // does not match. The total is checked as well: four stations with six icon columns make 24
    // cells, of which 18 are filled, and the two skill steps bring the list to 20.
    for (const TableSprite& s : TableSpriteNames(c)) listed.push_back(s.where + " -> " + s.name);

    // Samples from the first and last station rows and both skill steps. A count of exactly 1 also
    // catches an entry listed twice. The second skill's icon has no placeholder, so its place
    // names no station.
    for (const std::string& entry :
         {dir + "Station.csv:2:9: column 'property1_icon1' -> icon_income",
          dir + "Station.csv:5:18: column 'property3_icon2' -> icon_up",
          dir + "Skill_Up.csv:2:3: the icon of skill 1 for station '2' -> icon_2_of_2",
          dir + "Skill_Up.csv:3:3: the icon of skill 2 -> icon_boost"})
        EXPECT_EQ(std::count(listed.begin(), listed.end(), entry), 1) << entry << "\n"
                                                                      << Join(listed);
    // 18 filled icon cells of the four stations (the empty ones name nothing) and two steps.
    EXPECT_EQ(listed.size(), 20u) << Join(listed);
}

}  // namespace
