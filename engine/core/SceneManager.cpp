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
struct ManagerState {
    std::unique_ptr<Scene> active;
    std::string pending;
    bool hasPending = false;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void(Scene&)>>> loaded;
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
    m.hasPending = false;
    LoadSceneNow(m.pending);
}

Scene* SceneManager::CreateEmptyScene(const std::string& name) {
    ManagerState& m = M();
    if (m.active) m.active->Clear();
    m.active = std::make_unique<Scene>(name);
    return m.active.get();
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    std::string path = Paths::Data("scenes/" + name + ".json");
    LoadedScene loaded;
    std::string error;
    if (!SceneLoader::LoadSceneFile(path, loaded, error)) {
        Log::Error("Scene '" + name + "' cannot be loaded: " + error);
        return false;
    }
    Scene* scene = CreateEmptyScene(loaded.name.empty() ? name : loaded.name);
    // Every object goes live before any Start runs (Starts run in the next frame's start step).
    scene->AddRoots(std::move(loaded.roots));
    auto callbacks = M().loaded;
    for (auto& [id, fn] : callbacks) fn(*scene);
    return true;
}

void SceneManager::Reset() {
    ManagerState& m = M();
    m.hasPending = false;
    if (m.active) m.active->Clear();
    m.active = std::make_unique<Scene>("Untitled");
}

int SceneManager::AddSceneLoaded(std::function<void(Scene&)> fn) {
    int id = M().nextId++;
    M().loaded.emplace_back(id, std::move(fn));
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    std::erase_if(M().loaded, [id](auto& p) { return p.first == id; });
}

}  // namespace engine
