// ScriptedInput: the --script option. The file is read and checked at start-up, before the save
// is touched, and its actions are played through the input layer from the first frame of the
// main scene (the first scene loaded after the loading screen).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"

namespace app {

class ScriptedInput {
public:
    ScriptedInput() = default;
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Reads the script, when there is one; false, with "file:line: what" on stderr, when it
    // cannot be read or a line is malformed.
    bool Load(const std::optional<std::string>& file);
    // Plays the loaded script when a scene other than `loadingScene` loads, once.
    void PlayAfter(const std::string& loadingScene);

private:
    std::optional<engine::InputScript> script_;
    std::unique_ptr<engine::InputScriptPlayer> player_;
    int sceneHook_ = -1;
};

}  // namespace app
