// Fuzz target: one configuration table file read by the table loader, then checked by the
// validator among the shipped tables.
//
// An input is the table's file name under data/config on its first line ("Station.csv",
// "Office_Level/3.csv"), then the file's text. A file that does not load must say why; one that
// loads must write back as the same table; the shipped tables with it put in place go through
// the validator, and when it finds nothing wrong the lookups the game makes on them must work.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Paths.h"
#include "fuzz/FuzzCheck.h"
#include "state/config/ConfigValidator.h"
#include "state/config/ExcelConfig.h"
#include "state/config/TableLoader.h"

namespace {

ExcelConfig& Shipped() {
    static ExcelConfig config = [] {
        ExcelConfig loaded;
        const std::vector<std::string> errors =
            ExcelConfig::Load(engine::Paths::Data("config"), loaded);
        fuzz::Check(errors.empty(), "the shipped tables load");
        fuzz::Check(ValidateConfig(loaded).empty(), "the shipped tables are sound");
        return loaded;
    }();
    return config;
}

// The lookups that the validator's approval promises to be safe.
void UseLookups(const ExcelConfig& config) {
    for (const Office_Level& table : config.Office_Level) {
        (void)ExcelConfig::MaxMainLevel(table);
        (void)ExcelConfig::MaxTimeLevel(table);
        (void)ExcelConfig::MaxPositionLevel(table);
        (void)ExcelConfig::MaxFileLevel(table);
    }
    (void)config.MaxSecretaryCapacityLevel();
    (void)config.MaxSecretaryPositionLevel();
    (void)config.MaxLevel();
    fuzz::Check(config.MaxExpLevel().has_value(), "a sound Exp table has a last level");
    for (std::int32_t probe : {-1, 0, 1, 7, 1000, 0x7fffffff}) {
        (void)config.StarForLevel(probe);
        (void)config.ExpLevelFor(probe);
        fuzz::Check(config.MainGroupForReception(probe) != nullptr,
                    "every reception has a main group");
    }
    for (const Skill_Up_Entity& step : config.Skill_Up.Data) (void)config.SkillIconName(step);
    for (const Event_MainGroup_Entity& group : config.Event_MainGroup.Data)
        for (std::int32_t id : ExcelConfig::IdList(group.subGroup))
            fuzz::Check(config.Event_SubGroup.Get(id) != nullptr,
                        "a sound main group names sub groups that exist");
}

template <class Table>
void LoadInPlace(std::string_view text, const std::string& path, Table& shipped) {
    Table loaded;
    std::vector<std::string> errors;
    const bool ok = TableLoader::Parse(text, path, loaded, errors);
    fuzz::Check(ok == errors.empty(), "a table that does not load says why, and only then");
    if (!ok) return;

    const std::string written = TableLoader::Write(loaded);
    Table again;
    fuzz::Check(TableLoader::Parse(written, path, again, errors), "a written table reads back");
    fuzz::Check(TableLoader::Write(again) == written, "a table reads back as written");

    std::swap(shipped, loaded);
    const std::vector<std::string> problems = ValidateConfig(Shipped());
    (void)TableSpriteNames(Shipped());
    if (problems.empty()) UseLookups(Shipped());
    std::swap(shipped, loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExcelConfig& config = Shipped();
    fuzz::QuietLog log;
    const std::string_view input = fuzz::Text(data, size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) return 0;
    const std::string_view name = input.substr(0, lineEnd);
    const std::string_view text = input.substr(lineEnd + 1);
    const std::string path = engine::Paths::Data("config/" + std::string(name));

    for (std::size_t id = 0; id < config.Office_Level.size(); ++id)
        if (name == fmt::format("Office_Level/{}.csv", id))
            LoadInPlace(text, path, config.Office_Level[id]);
    ExcelConfig::ForEachTable(config, [&](const char* table, auto& shipped) {
        if (name == fmt::format("{}.csv", table)) LoadInPlace(text, path, shipped);
    });
    return 0;
}
