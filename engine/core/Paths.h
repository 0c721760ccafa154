// Where the game's data folder (tables, scenes, templates, sprites, sounds) is.
#pragma once

#include <string>

namespace engine {

class Paths {
public:
    // The data folder: set by the app, else $DESK_OF_STATE_DATA, else the source tree's data/.
    static const std::string& DataDir();
    static void SetDataDir(std::string dir);
    // DataDir() + "/" + relative.
    static std::string Data(const std::string& relative);
};

}  // namespace engine
