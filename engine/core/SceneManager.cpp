/*
 * Keeps the one active scene and swaps it when another is loaded by name. All state sits in a
 * single ManagerState reached through M(). While a frame runs, LoadScene only records the name,
 * and ProcessPendingLoad later hands it to LoadSceneNow; outside a frame it goes there directly.
 * LoadSceneNow takes its content from the kept scene or the file, replaces the active scene
 * through CreateEmptyScene, adds the roots and then tells the callbacks.
 */
#include "engine/core/SceneManager.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {
// Callbacks by id; they are called from a copy, so a callback may add or remove others.
template <class Fn>
struct Callbacks {
    std::vector<std::pair<int, Fn>> list;
    int Add(int id, Fn fn) {
        list.emplace_back(id, std::move(fn));
        return id;
    }
    void Remove(int id) {
        std::erase_if(list, [id](auto& p) { return p.first == id; });
    }
    template <class... Args>
    void Call(Args&&... args) const {
        auto copy = list;
        // The arguments go out as lvalues, not forwarded, since the first callback could otherwise
        // move from what the next ones need. A callback removed during the call still runs in it.
        for (auto& [id, fn] : copy) fn(args...);
    }
};

struct ManagerState {
    std::unique_ptr<Scene> active;
    std::string pending;
    bool hasPending = false;
    int nextId = 1;
    Callbacks<std::function<void(Scene&)>> loaded;
    Callbacks<std::function<void(const std::string&, const std::string&)>> loadFailed;
    std::string keptName;
    std::unique_ptr<LoadedScene> kept;
};
ManagerState& M() {
    static ManagerState m;
    return m;
}
}  // namespace

Scene* SceneManager::GetActiveScene() {
    ManagerState& m = M();
    if (!m.active) m.active = std::make_unique<Scene>("Untitled");
    return m.active.get();
}

void SceneManager::LoadScene(const std::string& name) {
    if (Engine::InFrame()) {
        // There is one slot, so the last of several requests in a frame wins.
        M().pending = name;
        M().hasPending = true;
        return;
    }
    LoadSceneNow(name);
}

bool SceneManager::HasPendingLoad() { return M().hasPending; }

void SceneManager::ProcessPendingLoad() {
    ManagerState& m = M();
    if (!m.hasPending) return;
    // Cleared before the load, so a request made by a callback during it stands for the next call.
    m.hasPending = false;
    LoadSceneNow(m.pending);
}

Scene* SceneManager::CreateEmptyScene(const std::string& name) {
    ManagerState& m = M();
    // The old scene is cleared while it is still the active one, so GetActiveScene called
    // meanwhile returns it.
    if (m.active) m.active->Clear();
    m.active = std::make_unique<Scene>(name);
    return m.active.get();
}

void SceneManager::KeepLoaded(const std::string& name, LoadedScene scene) {
    M().keptName = name;
    M().kept = std::make_unique<LoadedScene>(std::move(scene));
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    ManagerState& m = M();
    std::string path = Paths::Data("scenes/" + name + ".json");
    LoadedScene loaded;
    std::string error;
    // A kept scene is used once; a load of another name leaves it in place.
    if (m.kept && m.keptName == name) {
        loaded = std::move(*m.kept);
        m.kept.reset();
    } else if (!SceneLoader::LoadSceneFile(path, loaded, error)) {
        const std::string message = "Scene '" + name + "' cannot be loaded: " + error;
        Log::Error(message);
        M().loadFailed.Call(name, message);
        return false;
    }
    Scene* scene = CreateEmptyScene(loaded.name.empty() ? name : loaded.name);
    // Every object goes live before any Start runs (Starts run in the next frame's start step).
    scene->AddRoots(std::move(loaded.roots));
    M().loaded.Call(*scene);
    return true;
}

// The registered callbacks and the id counter survive a reset.
void SceneManager::Reset() {
    ManagerState& m = M();
    m.hasPending = false;
    m.kept.reset();
    if (m.active) m.active->Clear();
    m.active = std::make_unique<Scene>("Untitled");
}

int SceneManager::AddSceneLoaded(std::function<void(Scene&)> fn) {
    return M().loaded.Add(M().nextId++, std::move(fn));
}

void SceneManager::RemoveSceneLoaded(int id) {
    M().loaded.Remove(id);
}

int SceneManager::AddSceneLoadFailed(
    std::function<void(const std::string& name, const std::string& message)> fn) {
    return M().loadFailed.Add(M().nextId++, std::move(fn));
}

void SceneManager::RemoveSceneLoadFailed(int id) {
    M().loadFailed.Remove(id);
}

}  // namespace engine
