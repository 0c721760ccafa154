// AssetCheck: the scene and template files, then each asset their objects name.
#include "engine/scene/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Any size opens the face; this one is common in the scenes.
constexpr int kFontCheckSize = 30;

// The *.json files of a data subfolder by name, without the *.nodes.json listings.
std::vector<fs::path> DataFiles(const std::string& folder) {
    // A folder that cannot be opened leaves `ec` set and the iterator at its end, so the result is
    // an empty list and not an exception.
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(Paths::Data(folder), ec)) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".json") && !name.ends_with(".nodes.json")) files.push_back(e.path());
    }
    // Directory order is unspecified. Sorting fixes the order of the checks, and with it the place
    // at which a shared asset is reported, since only its first use is.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ScenePath(const std::string& name) {
    return Paths::Data("scenes/" + name + ".json");
}

// The error code form keeps a path that cannot be examined from throwing; it counts as no file.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

const char* KindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::Sound:
            return "sound";
        case AssetKind::Font:
            return "font";
        case AssetKind::Scene:
            return "scene";
        case AssetKind::None:
            break;
    }
    return "asset";
}

// The errors a loader logged, one text.
std::string Reasons(const LogCapture& capture) {
    // Two errors "a" and "b" give "a; b". No errors give an empty text, which LoadProblem takes as
    // the sign to word a reason itself.
    std::string out;
    for (const std::string& text : capture.Texts(LogLevel::Error))
        out += (out.empty() ? "" : "; ") + text;
    return out;
}

// Lists the assets a tree names, with the object, component and field that name each.
class AssetLister : public WriteContext {
public:
    // One naming of an asset. `object` points into the listed tree and `component` at the
    // registry's type name, so a Use must not outlive the tree.
    struct Use {
        AssetKind kind;
        std::string name;
        const GameObject* object;
        const std::string* component;
        std::string field;

        // "/A/B: Image.sprite"; made only for the uses that are checked.
        std::string Where() const { return object->Path() + ": " + *component + "." + field; }
    };

    // Goes through an object's own components before its children, so `uses` runs from the root
    // downwards and the first use of an asset is the one nearest the start of the tree.
    void List(const GameObject& go) {
        for (const auto& c : go.components()) {
            // typeid of the dereferenced component gives its dynamic type. Components whose type
            // is not registered are passed over.
            const ComponentType* type = ComponentRegistry::FindByType(typeid(*c));
            if (!type) continue;
            // NoteAsset reads these two to label what it is told, so they must be set before
            // NoteAssets runs.
            object_ = &go;
            component_ = &type->name;
            NoteAssets(*c, *this);
        }
        for (const auto& child : go.children()) List(*child);
    }
    void NoteAsset(AssetKind kind, const std::string& field, const std::string& name) override {
        uses.push_back({kind, name, object_, component_, field});
    }

    std::vector<Use> uses;

private:
    const GameObject* object_ = nullptr;
    const std::string* component_ = nullptr;
};

}  // namespace

void AssetCheck::CheckScenesAndTemplates(const std::vector<std::string>& required,
                                         const std::vector<std::string>& onlyScenes) {
    // The scenes the program loads go first, in the order it loads them, so that an asset
    // they share with another scene is reported where a run meets it.
    std::vector<std::string> scenes;
    // A missing required scene is a problem even when `onlyScenes` does not name it.
    for (const std::string& name : required) {
        if (IsFile(ScenePath(name)))
            scenes.push_back(ScenePath(name));
        else
            problems_.push_back(
                fmt::format("{}: the scene '{}' does not exist; the game loads it "
                            "by name",
                            ScenePath(name), name));
    }
    // Required scenes were placed or reported above; skipping them here keeps them from being
    // checked twice.
    for (const fs::path& file : DataFiles("scenes"))
        if (std::ranges::find(required, file.stem().string()) == required.end())
            scenes.push_back(file.string());
    for (const std::string& path : scenes)
        if (onlyScenes.empty() ||
            std::ranges::find(onlyScenes, fs::path(path).stem().string()) != onlyScenes.end())
            CheckScene(path);
    // Templates come last and are not filtered by `onlyScenes`. An asset that a scene and a
    // template both name is therefore reported at the scene.
    for (const fs::path& file : DataFiles("templates")) CheckTemplate(file.string());
}

void AssetCheck::CheckScene(const std::string& path) {
    LoadedScene scene;
    std::string error;
    // The capture has to exist before the load starts, as it supplies the errors that are logged
    // while the load itself succeeds.
    LogCapture capture;
    if (!SceneLoader::LoadSceneFile(path, scene, error)) {
        problems_.push_back(error);
        return;
    }
    // What the load logged (a material it could not find ...) is a problem of the file too.
    const std::size_t before = problems_.size();
    for (const std::string& text : capture.Texts(LogLevel::Error))
        problems_.push_back(fmt::format("{}: {}", path, text));
    for (const auto& root : scene.roots) CheckTree(*root, path);
    const std::string name = fs::path(path).stem().string();
    // Any problem added since `before`, a logged error included, keeps the scene from being handed
    // on. The move comes last because CheckTree still needs the roots.
    if (!keep_.empty() && name == keep_ && problems_.size() == before)
        SceneManager::KeepLoaded(name, std::move(scene));
}

void AssetCheck::CheckTemplate(const std::string& path) {
    std::string error;
    LogCapture capture;
    // Loads by name through the template cache. A template that a scene has already placed is not
    // built again, so its load logs nothing here. The cache owns the tree.
    const GameObject* root = Templates::Load(fs::path(path).stem().string(), error);
    if (!root) {
        problems_.push_back(error);
        return;
    }
    for (const std::string& text : capture.Texts(LogLevel::Error))
        problems_.push_back(fmt::format("{}: {}", path, text));
    CheckTree(*root, path);
}

void AssetCheck::CheckTree(const GameObject& root, const std::string& file) {
    AssetLister lister;
    lister.List(root);
    // CheckAsset tests for repeats too; asking first spares building the Where() text for an asset
    // that many objects name.
    for (const AssetLister::Use& use : lister.uses)
        if (!checked_.contains({use.kind, use.name}))
            CheckAsset(use.kind, use.name, file + ": " + use.Where());
}

void AssetCheck::CheckAsset(AssetKind kind, const std::string& name, const std::string& where) {
    // Marked before loading, so an asset that fails is not tried or reported again. Kind and name
    // form the key together: a sprite and a sound both called "door" are two assets.
    if (!checked_.insert({kind, name}).second) return;
    std::string problem = LoadProblem(kind, name);
    if (problem.empty()) return;
    problems_.push_back(
        fmt::format("{}: {} '{}' cannot be loaded: {}", where, KindName(kind), name, problem));
}

std::string AssetCheck::LoadProblem(AssetKind kind, const std::string& name) {
    LogCapture capture;
    switch (kind) {
        case AssetKind::Sprite: {
            const bool loaded = Sprite::Get(name) != nullptr;
            // A sprite can load with a broken border file beside it.
            if (loaded && capture.Count(LogLevel::Error) == 0) return {};
            std::string reasons = Reasons(capture);
            return reasons.empty() ? Paths::Data("sprites/" + name + ".png") + " does not load"
                                   : reasons;
        }
        case AssetKind::Font: {
            // A null result is the failure here; errors logged beside a font that did open are not
            // looked at.
            if (Font::Get(name, kFontCheckSize)) return {};
            std::string reasons = Reasons(capture);
            return reasons.empty() ? name + " does not open as a font" : reasons;
        }
        case AssetKind::Sound: {
            std::string error;
            return SoundManager::CanLoad(AudioClip(name), error) ? std::string() : error;
        }
        // Only the file's existence is tested. Loading it here would make scenes that name each
        // other check one another; CheckScenesAndTemplates loads scene files on its own pass.
        case AssetKind::Scene:
            return IsFile(ScenePath(name)) ? std::string() : ScenePath(name) + " does not exist";
        case AssetKind::None:
            break;
    }
    return {};
}

}  // namespace engine
