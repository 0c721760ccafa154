/*
 * Keeps one data folder path, filled on first use from the environment variable, or from the
 * built-in default when that is unset or empty; SetDataDir replaces it for later calls.
 */
#include "engine/core/Paths.h"

#include <cstdlib>

namespace engine {
namespace {
std::string& Dir() {
    static std::string dir = [] {
        if (const char* env = std::getenv("DESK_OF_STATE_DATA"); env && *env) return std::string(env);
        return std::string(DOS_DEFAULT_DATA_DIR);
    }();
    return dir;
}
}  // namespace

const std::string& Paths::DataDir() { return Dir(); }
void Paths::SetDataDir(std::string dir) { Dir() = std::move(dir); }
std::string Paths::Data(const std::string& relative) { return Dir() + "/" + relative; }

}  // namespace engine
