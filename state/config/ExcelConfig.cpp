// Loading of the configuration tables and the lookups on them.
#include "state/config/ExcelConfig.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/common/ListExtensions.h"
#include "state/config/TableLoader.h"

namespace {

// Fills an ExcelConfig from a folder of CSV files and answers lookups on its rows. Load gathers
// problems as messages rather than stopping at the first one: LoadOfficeLevels takes the
// per-station folder, ForEachTable passes the other tables to TableLoader, and an empty list means
// success. LoadAll builds a separate object and moves it into the static slot behind Loaded only
// after such a success. LoadAll, SetInstance and ClearInstance destroy the slot's former object,
// so pointers obtained from it must not be kept across those calls.
std::unique_ptr<ExcelConfig>& Loaded() {
    static std::unique_ptr<ExcelConfig> config;
    return config;
}

// "<id>.csv" with a plain decimal id (no sign, no leading zero).
std::optional<std::int32_t> StationIdOfFile(const std::string& fileName) {
    constexpr std::string_view ext = ".csv";
    // With <=, a bare ".csv" is refused, so `digits` has at least one character: front() needs
    // that, and all_of would accept an empty range.
    if (fileName.size() <= ext.size() || !fileName.ends_with(ext)) return std::nullopt;
    std::string_view digits(fileName.data(), fileName.size() - ext.size());
    // Gives each id one spelling: "0.csv" passes and "03.csv" does not, so two files cannot both
    // claim station 3.
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t id = 0;
    if (!Kelvo::Common::ListExtensions::ParsePiece(digits, id)) return std::nullopt;
    return id;
}

// Collects id and path pairs first and reads no table until the numbering is known to be complete.
// A badly named file is reported without stopping the others; a missing folder, an empty one or a
// gap in the ids leaves `tables` empty.
void LoadOfficeLevels(const std::string& dir, std::vector<Office_Level>& tables,
                      std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    tables.clear();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        errors.push_back(fmt::format("{}: the folder of the station level tables is missing", dir));
        return;
    }
    // Directory order is unspecified. The sorted map gives the gap check its ascending ids and
    // puts the loader's messages in station order.
    std::map<std::int32_t, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".csv") continue;
        std::optional<std::int32_t> id = StationIdOfFile(name);
        if (!id) {
            errors.push_back(
                fmt::format("{}/{}: a station level table is named by its station id, "
                            "like 3.csv",
                            dir, name));
            continue;
        }
        files.emplace(*id, dir + "/" + name);
    }
    // A directory that cannot be opened yields an end iterator, so the loop runs zero times.
    // Testing `ec` before files.empty() reports the cause instead of "no station level tables".
    if (ec) {
        errors.push_back(fmt::format("{}: cannot list the folder: {}", dir, ec.message()));
        return;
    }
    if (files.empty()) {
        errors.push_back(fmt::format("{}: no station level tables", dir));
        return;
    }
    std::int32_t expected = 0;
    for (const auto& [id, path] : files) {
        // Files 0, 1 and 3 stop here with id 3 and expected 2, and the message asks for 2.csv.
        // Later gaps are not listed.
        if (id != expected) {
            errors.push_back(fmt::format("{}: no level table for station {} (a file {}.csv)", dir,
                                         expected, expected));
            return;
        }
        ++expected;
    }
    // The ids are now exactly 0 to size - 1, so each one is a valid index below.
    tables.resize(files.size());
    for (const auto& [id, path] : files)
        TableLoader::Load(path, tables[static_cast<std::size_t>(id)], errors);
}

// Subtracts one from the matching row's id; the previous row is not consulted. If ids run 1 to 5
// and the column is first 0 at id 4, the result is 3; a match at id 1 gives 0, even though no row
// has that id.
template <class Row, class Pred>
std::optional<std::int32_t> FirstWhereMinusOne(const ConfigTable<Row>& table, Pred pred) {
    for (const Row& row : table.Data)
        if (pred(row)) return row.id - 1;
    return std::nullopt;
}

template <class Row>
std::optional<std::int32_t> LastId(const ConfigTable<Row>& table) {
    if (const Row* last = table.Last()) return last->id;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> ExcelConfig::Load(const std::string& configDir, ExcelConfig& out) {
    // Clears rows of an earlier load. After a failure `out` may still hold the tables that did
    // load, so the returned list decides whether it can be used.
    out = ExcelConfig{};
    std::vector<std::string> errors;
    LoadOfficeLevels(configDir + "/Office_Level", out.Office_Level, errors);
    ForEachTable(out, [&](const char* name, auto& table) {
        // The bool result can be dropped because the loader adds at least one message whenever it
        // returns false.
        TableLoader::Load(fmt::format("{}/{}.csv", configDir, name), table, errors);
    });
    return errors;
}

bool ExcelConfig::LoadAll(const std::string& dataDir, std::vector<std::string>* errors) {
    auto config = std::make_unique<ExcelConfig>();
    std::vector<std::string> problems = Load(dataDir + "/config", *config);
    for (const std::string& p : problems) engine::Log::Error(p);
    if (errors) errors->insert(errors->end(), problems.begin(), problems.end());
    if (!problems.empty()) {
        engine::Log::Error(
            fmt::format("The configuration tables in {}/config did not load ({} "
                        "problems)",
                        dataDir, problems.size()));
        return false;
    }
    Loaded() = std::move(config);
    return true;
}

const ExcelConfig* ExcelConfig::Instance() {
    return Loaded().get();
}

void ExcelConfig::SetInstance(ExcelConfig config) {
    Loaded() = std::make_unique<ExcelConfig>(std::move(config));
}

void ExcelConfig::ClearInstance() {
    Loaded().reset();
}

const Office_Level* ExcelConfig::OfficeLevelOf(std::int32_t stationId) const {
    // The sign is tested first: cast to size_t, a negative id would become a huge index.
    if (stationId < 0 || stationId >= static_cast<std::int32_t>(Office_Level.size()))
        return nullptr;
    return &Office_Level[static_cast<std::size_t>(stationId)];
}

const Event_MainGroup_Entity* ExcelConfig::MainGroupForReception(std::int32_t receptionId) const {
    const std::int64_t n = Event_MainGroup.Count();
    // The remainder below divides by `n`, so an empty table has to leave here.
    if (n == 0) return nullptr;
    // A negative count (a damaged save) still lands on a row.
    std::int64_t index = ((std::int64_t{receptionId} % n) + n) % n;
    // With 5 rows, reception 7 gives index 2, and -1 gives (-1 + 5) % 5 = 4.
    return Event_MainGroup.At(index);
}

// The loop has no early exit, so a later match replaces an earlier one. For rows with levels 0, 5
// and 10, level 7 gives the row of 5; a level below every row gives null.
const Star_Entity* ExcelConfig::StarForLevel(std::int32_t level) const {
    const Star_Entity* found = nullptr;
    for (const Star_Entity& row : Star.Data)
        if (row.level <= level) found = &row;
    return found;
}

std::optional<std::int32_t> ExcelConfig::ExpLevelFor(std::int32_t exp) const {
    const Exp_Entity* last = Exp.Last();
    if (!last) return std::nullopt;
    // Below the last row's `exp` the loop must find a row, at the latest the last one. With `exp`
    // 0, 100, 300 for ids 1, 2, 3: 50 gives 2, 100 gives 3, and 300 skips the loop and gives 3.
    if (exp < last->exp) {
        for (const Exp_Entity& row : Exp.Data)
            if (row.exp > exp) return row.id;
    }
    return last->id;
}

std::optional<std::int32_t> ExcelConfig::MaxMainLevel(const ::Office_Level& table) {
    return LastId(table);
}

std::optional<std::int32_t> ExcelConfig::MaxTimeLevel(const ::Office_Level& table) {
    return FirstWhereMinusOne(table, [](const Office_Level_Entity& r) { return r.time == 0.0f; });
}

std::optional<std::int32_t> ExcelConfig::MaxPositionLevel(const ::Office_Level& table) {
    return FirstWhereMinusOne(table, [](const Office_Level_Entity& r) { return r.position == 0; });
}

std::optional<std::int32_t> ExcelConfig::MaxFileLevel(const ::Office_Level& table) {
    return FirstWhereMinusOne(table, [](const Office_Level_Entity& r) { return r.file == 0.0f; });
}

std::optional<std::int32_t> ExcelConfig::MaxSecretaryCapacityLevel() const {
    return LastId(Staff_Level);
}

std::optional<std::int32_t> ExcelConfig::MaxSecretaryPositionLevel() const {
    return FirstWhereMinusOne(Staff_Level,
                              [](const Staff_Level_Entity& r) { return r.position == 0; });
}

std::optional<std::int32_t> ExcelConfig::MaxLevel() const {
    return LastId(Level);
}

std::optional<std::int32_t> ExcelConfig::MaxExpLevel() const {
    return LastId(Exp);
}

std::vector<std::int32_t> ExcelConfig::IdList(std::string_view text) {
    return Kelvo::Common::ListExtensions::StringToArray<std::int32_t>(text);
}

std::string ExcelConfig::SkillIconName(const Skill_Up_Entity& step) const {
    const Skill_Entity* skill = Skill.Get(step.skill);
    if (!skill) return {};
    constexpr std::string_view placeholder = "*StationNumber*";
    std::string name = skill->ui_icon;
    // The search resumes behind the inserted text, so a `skill_object` that itself contains the
    // placeholder is not expanded again and the loop ends. For example, "a_*StationNumber*" with
    // "3" becomes "a_3".
    for (std::size_t at = name.find(placeholder); at != std::string::npos;
         at = name.find(placeholder, at + step.skill_object.size()))
        name.replace(at, placeholder.size(), step.skill_object);
    return name;
}
