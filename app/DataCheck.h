// The start-up check of the shipped data, before anything touches the save: the data folder,
// the base numbers, the configuration tables (read, validated, and the sprites they name), and
// the scenes and templates with every sprite, sound, font and scene they name.
#pragma once

#include <string>
#include <vector>

namespace app {

struct DataCheckResult {
    // False while the build ships no <data>/config folder at all.
    bool tablesShipped = false;
    // One per problem, "<file>[:<line>:<column>]: ..."; empty when sound.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

class DataCheck {
public:
    // The scene the game starts with.
    static constexpr const char* kFirstScene = "Loading";
    // The scenes the loading scene may open: the main scene, and the office with the police
    // mode running (chosen with --scene).
    static constexpr const char* kPlayScenes[] = {"Map1 Area", "Map1 Area Patrol"};

    // Checks the data folder engine::Paths::DataDir(). The base numbers and the tables that
    // load become those of the run. With no `playScene` (--check-data) every scene file is
    // checked. A run that plays `playScene` checks only the scene files it can load, the
    // loading scene and that one (the other play scenes must exist), and the play scene, as
    // checked, waits for its load (SceneManager::KeepLoaded).
    static DataCheckResult Run(const std::string& playScene = {});
};

}  // namespace app
