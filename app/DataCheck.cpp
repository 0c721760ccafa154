// Loading and validating the data before the game starts.
#include "app/DataCheck.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/AssetCheck.h"
#include "state/BaseData.h"
#include "state/config/ConfigValidator.h"
#include "state/config/ExcelConfig.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Empty when `dataDir` is a folder; else what it is, and where its name came from.
std::string FolderProblem(const std::string& dataDir) {
    std::error_code ec;
    const fs::file_status status = fs::status(dataDir, ec);
    if (fs::is_directory(status)) return {};
    const char* env = std::getenv("DESK_OF_STATE_DATA");
    const char* source = env && dataDir == env ? "DESK_OF_STATE_DATA names it"
                                               : "the folder the game was built with";
    return fmt::format("{}: the data folder {} ({})", dataDir,
                       fs::exists(status) ? "is not a folder" : "does not exist", source);
}

// The tables arrive with a later build of the data; until the folder exists the game runs
// without them. Once it exists, every table must load.
bool TablesShipped(const fs::path& configDir) {
    std::error_code ec;
    return fs::exists(configDir, ec);
}

// Reads and validates the tables; true when they loaded (the sprites they name can be checked).
bool CheckTables(const std::string& dataDir, DataCheckResult& result) {
    const std::string configDir = dataDir + "/config";
    result.tablesShipped = TablesShipped(configDir);
    if (!result.tablesShipped) {
        engine::Log::Warning(
            fmt::format("No configuration tables shipped yet ({} does not "
                        "exist): the game runs without them",
                        configDir));
        return false;
    }
    std::vector<std::string> loadErrors;
    if (!ExcelConfig::LoadAll(dataDir, &loadErrors)) {
        result.errors.insert(result.errors.end(), loadErrors.begin(), loadErrors.end());
        return false;
    }
    std::vector<std::string> problems = ValidateConfig(*ExcelConfig::Instance());
    result.errors.insert(result.errors.end(), problems.begin(), problems.end());
    return true;
}

}  // namespace

DataCheckResult DataCheck::Run(const std::string& playScene) {
    const std::string& dataDir = engine::Paths::DataDir();
    DataCheckResult result;
    if (std::string problem = FolderProblem(dataDir); !problem.empty()) {
        result.errors.push_back(std::move(problem));
        return result;
    }
    result.errors = BaseData::LoadAsset(dataDir);
    engine::AssetCheck assets;
    assets.KeepScene(playScene);
    if (CheckTables(dataDir, result))
        for (const TableSprite& sprite : TableSpriteNames(*ExcelConfig::Instance()))
            assets.CheckAsset(engine::AssetKind::Sprite, sprite.name, sprite.where);
    std::vector<std::string> scenes{kFirstScene};
    scenes.insert(scenes.end(), std::begin(kPlayScenes), std::end(kPlayScenes));
    std::vector<std::string> loadable;
    if (!playScene.empty()) loadable = {kFirstScene, playScene};
    assets.CheckScenesAndTemplates(scenes, loadable);
    result.errors.insert(result.errors.end(), assets.Problems().begin(), assets.Problems().end());
    return result;
}

}  // namespace app
