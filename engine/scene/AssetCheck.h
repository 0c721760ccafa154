// AssetCheck: the data check of what the game loads by name from the data folder
// (engine::Paths). It loads the scene files (data/scenes/*.json) and every template file
// (data/templates/*.json) as the game would, leaving out the *.nodes.json listings beside them,
// and every sprite, sound, font and scene that their objects name, or that a caller names (the
// tables' sprites). It needs no window, renderer or audio device: the trees are built detached
// (no hook runs) and the pictures, sounds and fonts are only decoded.
//
// Each problem is one message that starts with the file at fault; an asset that cannot be loaded
// is reported once, at the first place that names it.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

class GameObject;

class AssetCheck {
public:
    // Loads the template files, the scene files (only those named in `onlyScenes`, when any are)
    // and what they name; the scenes in `required` (those the program loads by name) must exist.
    void CheckScenesAndTemplates(const std::vector<std::string>& required,
                                 const std::vector<std::string>& onlyScenes = {});
    // The scene of this name, once checked and sound, is handed to SceneManager::KeepLoaded,
    // so that the game plays the very tree that was checked and does not build it twice.
    void KeepScene(std::string name) { keep_ = std::move(name); }
    // Loads one asset named at `where` ("<file>:<line>: column 'c'", "<file>: /A/B: Image.sprite").
    void CheckAsset(AssetKind kind, const std::string& name, const std::string& where);

    const std::vector<std::string>& Problems() const { return problems_; }

private:
    void CheckScene(const std::string& path);
    void CheckTemplate(const std::string& path);
    // The assets named by a loaded tree's components.
    void CheckTree(const GameObject& root, const std::string& file);
    // Why the asset cannot be loaded; empty when it loads.
    static std::string LoadProblem(AssetKind kind, const std::string& name);

    std::vector<std::string> problems_;
    std::set<std::pair<AssetKind, std::string>> checked_;
    std::string keep_;
};

}  // namespace engine
