// SceneManager: the active scene, and loading scenes by name from data/scenes/<name>.json.
// Loading replaces the current scene; static state of the game survives it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;
struct LoadedScene;

class SceneManager {
public:
    // Always a scene: an empty "Untitled" one until a scene is loaded.
    static Scene* GetActiveScene();
    // Inside a frame the load happens at the end of the frame; outside, at once.
    static void LoadScene(const std::string& name);
    // Loads at once; false (and an error in the log, and the load-failed callbacks told) when
    // the file is missing or malformed, in which case the current scene stays.
    static bool LoadSceneNow(const std::string& name);
    // A scene already built from its file (the start-up check builds the scenes it checks): the
    // next load of `name` takes it instead of reading the file again. Reset drops it.
    static void KeepLoaded(const std::string& name, LoadedScene scene);
    // Replaces the active scene by an empty one of this name.
    static Scene* CreateEmptyScene(const std::string& name);
    static bool HasPendingLoad();
    // Called by the engine at the end of a frame.
    static void ProcessPendingLoad();
    // Destroys the active scene and starts an empty one (tests and shutdown).
    static void Reset();

    // Callbacks after a scene has loaded (navigation bakes, camera set-up).
    static int AddSceneLoaded(std::function<void(Scene&)> fn);
    static void RemoveSceneLoaded(int id);
    // Callbacks after a load failed, with the scene's name and the message that was logged (the
    // app stops the game: a scene it cannot load leaves the player nowhere to go).
    static int AddSceneLoadFailed(
        std::function<void(const std::string& name, const std::string& message)> fn);
    static void RemoveSceneLoadFailed(int id);
};

}  // namespace engine
