// Loading and validating the data before the game starts.
#include "app/DataCheck.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "state/BaseData.h"
#include "state/config/ConfigValidator.h"
#include "state/config/ExcelConfig.h"

namespace app {
namespace {

// The tables arrive with a later build of the data; until the folder exists the game runs
// without them. Once it exists, every table must load.
bool TablesShipped(const std::filesystem::path& configDir) {
    std::error_code ec;
    return std::filesystem::exists(configDir, ec);
}

}  // namespace

DataCheckResult DataCheck::Run(const std::string& dataDir) {
    DataCheckResult result;
    result.errors = BaseData::LoadAsset(dataDir);

    const std::string configDir = dataDir + "/config";
    result.tablesShipped = TablesShipped(configDir);
    if (!result.tablesShipped) {
        engine::Log::Warning(
            fmt::format("No configuration tables shipped yet ({} does not "
                        "exist): the game runs without them",
                        configDir));
        return result;
    }
    std::vector<std::string> loadErrors;
    if (!ExcelConfig::LoadAll(dataDir, &loadErrors)) {
        result.errors.insert(result.errors.end(), loadErrors.begin(), loadErrors.end());
        return result;
    }
    std::vector<std::string> problems = ValidateConfig(*ExcelConfig::Instance());
    result.errors.insert(result.errors.end(), problems.begin(), problems.end());
    return result;
}

}  // namespace app
