// Loading and checking a full set of configuration tables, about the size of the shipped ones
// (23 stations with 100 levels each), generated into a temp folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Paths.h"
#include "state/config/ConfigValidator.h"
#include "state/config/ExcelConfig.h"
#include "state/config/TableLoader.h"

namespace {

constexpr int stationCount = 23;
// Station ids run from 0 to 22 but level ids from 1 to 100, so the row whose id equals levelCount
// is the last one of each table.
constexpr int levelCount = 100;

template <class Row>
void Save(const std::string& path, const ConfigTable<Row>& table) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends.
    // Binary mode keeps the line ends exactly as Write made them. An ofstream creates no folders,
    // so the target folder must already exist.
    std::ofstream(path, std::ios::binary) << TableLoader::Write(table);
}

// Builds every table from plain arithmetic on the ids, with no randomness, so each run loads the
// same data. The values have to satisfy ValidateConfig, because a single message from it ends
// BM_LoadAndValidate with an error. The braced rows below are filled by position, so their values
// must follow the field order of each row type.
ExcelConfig MakeTables() {
    ExcelConfig c;
    for (int s = 0; s < stationCount; ++s) {
        // The last five stations, 18 to 22, are rooms. For them 1 + s % 5 gives 4, 5, 1, 2, 3, so
        // each of these room type values occurs once.
        const bool room = s >= 18;
        Station_Entity st;
        st.id = s;
        st.name = fmt::format("Station {}", s);
        st.roomType = room ? static_cast<RoomType>(1 + s % 5) : RoomType::None;
        st.unlockLv = s;
        st.unlock = 5 + s;
        st.unlock_ten = s / 3;
        st.property1 = "Income";
        st.description1 = "Money per cycle, more with every level";
        st.property1_icon1 = "icon_income";
        st.property1_icon2 = "icon_star";
        st.property2 = "Files";
        st.description2 = "Documents made";
        st.property2_icon1 = "icon_file";
        st.property2_icon2 = "icon_up";
        st.property3 = "Staff";
        st.description3 = "More places";
        st.property3_icon1 = "icon_position";
        st.property3_icon2 = "icon_up";
        c.Station.Data.push_back(st);

        // One table per station, appended in id order: the index in c.Office_Level is the station
        // id, and the constructor below names the files by that index.
        Office_Level table;
        for (int id = 1; id <= levelCount; ++id) {
            const bool end = id == levelCount;
            Office_Level_Entity r;
            r.id = id;
            r.income = 3 + id * 7;
            r.income_ten = id / 10;
            r.cost = 50 + id * 13;
            r.cost_ten = id / 8;
            // Level 7 gets 6.0 - 2 * 0.5 = 5.0, and the values stay between 4.0 and 6.0. Only the
            // last level of a room gets 0; the last level of another station keeps 6.0.
            r.time = end && room ? 0.0f : 6.0f - static_cast<float>(id % 5) * 0.5f;
            r.time_cost = 20 + id;
            r.time_cost_ten = id / 9;
            // Grows by one every ten levels, from 1 at level 1 to 10 at level 99, and drops to 0
            // in the last row, as file does below.
            r.position = end ? 0 : 1 + id / 10;
            r.position_cost = 30 + id * 3;
            r.position_cost_ten = id / 7;
            r.file = end ? 0.0f : 1.0f + static_cast<float>(id) * 0.25f;
            r.file_cost = 15 + id * 2;
            r.file_cost_ten = id / 6;
            table.Data.push_back(r);
        }
        c.Office_Level.push_back(std::move(table));
    }
    // The fifth value is 0 in the last row, id 50, where the row before it has 1 + 49 / 5 = 10.
    for (int id = 1; id <= 50; ++id)
        c.Staff_Level.Data.push_back(
            {id, 1 + id, 10 * id, id / 5, id == 50 ? 0 : 1 + id / 5, 20 * id, id / 4});
    for (int id = 1; id <= levelCount; ++id) {
        c.Level.Data.push_back({id, 2 + id % 3, 0, 1, 0});
        c.Level_President.Data.push_back({id, 1 + id % 2, 0, 1, 0});
        c.Exp.Data.push_back({id, 10 * id * (id + 1)});
    }
    for (int id = 0; id <= 20; ++id) c.Star.Data.push_back({id, id * 5, id, id / 2});
    for (int id = 0; id < 12; ++id)
        c.Area.Data.push_back({id, fmt::format("Area {}", id), id * 2, 3 + id, id});
    for (int id = 1; id <= 20; ++id)
        c.Skill.Data.push_back({id, "*StationName* earns *Value*% more", "icon_*StationNumber*"});
    // 200 rows over 1 + id % 20 give each of the 20 Skill ids ten rows.
    for (int id = 0; id < 200; ++id)
        c.Skill_Up.Data.push_back({id, fmt::format("Skill step {}", id), 1 + id % 20,
                                   std::to_string(2 + id % 16), 5.0f + id % 7, 10 + id, id / 20});
    for (int id = 1; id <= 60; ++id)
        c.Task.Data.push_back(
            {id, TaskType::LevelUp, "Raise a station", 2 + id % 16, id, ItemTypes::Gem, 5});
    // The reply holds both quotes and commas, so the field needs quoting in a .csv file and
    // loading has to undo it.
    for (int id = 1; id <= 300; ++id)
        c.Event_Text.Data.push_back({id, fmt::format("Choice {}, which says a fair amount", id),
                                     "wave", "bow", "A reply, \"quoted\", with commas",
                                     ItemTypes::Approval, 0.5f, ItemTypes::None, 0});
    // The three numbers of a row are 100 apart, so the 100 rows together name each Event_Text id
    // from 1 to 300 exactly once.
    for (int id = 1; id <= 100; ++id)
        c.Event_SubGroup.Data.push_back({id, fmt::format("{},{},{}", id, 100 + id, 200 + id)});
    // These lists name 1 to 90, all within the Event_SubGroup ids. They have a space after each
    // comma where the lists above have none, so both spellings get loaded.
    for (int id = 1; id <= 30; ++id)
        c.Event_MainGroup.Data.push_back(
            {id, fmt::format("{}, {}, {}", id, 30 + id, 60 + id), fmt::format("Guest_{}", id % 4)});
    return c;
}

// Owns the temp folder: the constructor writes it and the destructor deletes it.
class GeneratedTables {
public:
    GeneratedTables() {
        // The process id keeps two runs at the same time out of each other's folder.
        dir_ =
            std::filesystem::temp_directory_path() / fmt::format("dos-config-bench-{}", ::getpid());
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Office_Level");
        const ExcelConfig c = MakeTables();
        const std::string d = dir_.string();
        for (std::size_t s = 0; s < c.Office_Level.size(); ++s)
            Save(fmt::format("{}/Office_Level/{}.csv", d, s), c.Office_Level[s]);
        Save(d + "/Staff_Level.csv", c.Staff_Level);
        Save(d + "/Level.csv", c.Level);
        Save(d + "/Level_President.csv", c.Level_President);
        Save(d + "/Star.csv", c.Star);
        Save(d + "/Station.csv", c.Station);
        Save(d + "/Area.csv", c.Area);
        Save(d + "/Skill.csv", c.Skill);
        Save(d + "/Skill_Up.csv", c.Skill_Up);
        Save(d + "/Task.csv", c.Task);
        Save(d + "/Exp.csv", c.Exp);
        Save(d + "/Event_MainGroup.csv", c.Event_MainGroup);
        Save(d + "/Event_SubGroup.csv", c.Event_SubGroup);
        Save(d + "/Event_Text.csv", c.Event_Text);
    }
    ~GeneratedTables() {
        // With an error code, remove_all reports a file system failure instead of throwing; an
        // exception leaving a destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // needs it.
    GeneratedTables(const GeneratedTables&) = delete;
    GeneratedTables& operator=(const GeneratedTables&) = delete;

    std::string Dir() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

// The tables are written on the first call and shared by later ones; the folder goes when statics
// are destroyed at normal exit.
const GeneratedTables& Tables() {
    static const GeneratedTables tables;
    return tables;
}

// On failure the state is already marked with the first error, and the caller must return at once.
// The default folder is evaluated only when dir is omitted, so the shipped-tables benchmark does
// not generate any.
bool LoadChecked(benchmark::State& state, ExcelConfig& config,
                 const std::filesystem::path& dir = Tables().Dir()) {
    std::vector<std::string> errors = ExcelConfig::Load(dir, config);
    if (!errors.empty()) {
        state.SkipWithError(errors.front().c_str());
        return false;
    }
    return true;
}

void LoadAndValidateEach(benchmark::State& state, const std::filesystem::path& dir) {
    for (auto _ : state) {
        // Declared inside the loop so that each load starts from an empty config; destroying it is
        // timed too.
        ExcelConfig config;
        if (!LoadChecked(state, config, dir)) return;
        std::vector<std::string> messages = ValidateConfig(config);
        if (!messages.empty()) {
            state.SkipWithError(messages.front().c_str());
            return;
        }
        benchmark::DoNotOptimize(config);
    }
}

// Dir() is evaluated before the call, so writing the tables stays outside the timed loop.
void BM_LoadAndValidate(benchmark::State& state) { LoadAndValidateEach(state, Tables().Dir()); }
BENCHMARK(BM_LoadAndValidate)->Unit(benchmark::kMillisecond);

// The tables the game ships, as the game loads them at start-up.
void BM_LoadAndValidateShippedTables(benchmark::State& state) {
    LoadAndValidateEach(state, std::filesystem::path(engine::Paths::DataDir()) / "config");
}
BENCHMARK(BM_LoadAndValidateShippedTables)->Unit(benchmark::kMillisecond);

// Leaves out ValidateConfig, so the gap to BM_LoadAndValidate shows the share of the checks.
void BM_Load(benchmark::State& state) {
    for (auto _ : state) {
        ExcelConfig config;
        if (!LoadChecked(state, config)) return;
        benchmark::DoNotOptimize(config);
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Validate(benchmark::State& state) {
    ExcelConfig config;
    // Loaded once, before the loop, so only the checking is timed.
    if (!LoadChecked(state, config)) return;
    for (auto _ : state) {
        std::vector<std::string> messages = ValidateConfig(config);
        benchmark::DoNotOptimize(messages);
    }
}
BENCHMARK(BM_Validate)->Unit(benchmark::kMillisecond);

}  // namespace
