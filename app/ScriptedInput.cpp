// The --script option: loading the file and starting it with the main scene.
#include "app/ScriptedInput.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace app {

ScriptedInput::~ScriptedInput() {
    // The hook captures this, so it must not outlive the object; -1 means none was added.
    if (sceneHook_ >= 0) engine::SceneManager::RemoveSceneLoaded(sceneHook_);
}

bool ScriptedInput::Load(const std::optional<std::string>& file) {
    if (!file) return true;
    engine::InputScriptParse parsed = engine::LoadInputScript(*file);
    if (!parsed.script) {
        std::fprintf(stderr, "desk-of-state: %s\n", parsed.error.c_str());
        return false;
    }
    script_ = std::move(parsed.script);
    return true;
}

void ScriptedInput::PlayAfter(const std::string& loadingScene) {
    // A second hook would overwrite the first one's id, and the destructor could then remove only
    // one.
    if (!script_ || sceneHook_ >= 0) return;
    player_ = std::make_unique<engine::InputScriptPlayer>();
    sceneHook_ = engine::SceneManager::AddSceneLoaded([this, loadingScene](engine::Scene& scene) {
        if (!script_ || scene.name() == loadingScene) return;
        player_->Play(std::move(*script_));
        // Moving out of an optional leaves it engaged, so this reset is what stops a later scene
        // from playing the script again.
        script_.reset();
    });
}

}  // namespace app
