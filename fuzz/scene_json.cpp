// Fuzz target: a scene or template file read by the scene loader.
//
// An input is the file's text. It is read as a scene file and as a template file (most inputs
// are one or neither); templates that it places are the shipped ones under data/templates. A
// file that does not load must say why and leave nothing behind.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/JsonFile.h"
#include "engine/render/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Sprite.h"
#include "fuzz/FuzzCheck.h"

namespace {

// Pictures, materials and animator controllers are cached by the name a file gives, missing
// ones too; emptied after each input, the memory of an input is its own and the fuzzer's leak
// check stays quiet unless something really leaks. (Templates stay: there are only the shipped
// ones.)
struct ForgetNamedAssets {
    ~ForgetNamedAssets() {
        engine::Sprite::ClearCache();
        engine::Resources::Clear();
        engine::AnimatorController::ClearCache();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ForgetNamedAssets forget;
    fuzz::QuietLog log;
    const std::string label = "fuzz.json";
    engine::Json json;
    std::string error;
    if (!engine::JsonFile::Parse(fuzz::Text(data, size), label, json, error)) {
        fuzz::Check(!error.empty(), "text that is not JSON says why");
        return 0;
    }

    engine::LoadedScene scene;
    error.clear();
    if (!engine::SceneLoader::LoadSceneJson(json, label, scene, error)) {
        fuzz::Check(!error.empty(), "a scene that does not load says why");
        fuzz::Check(scene.roots.empty(), "a scene that does not load leaves no objects");
    }

    error.clear();
    std::unique_ptr<engine::GameObject> root =
        engine::SceneLoader::LoadTemplateJson(json, label, error);
    fuzz::Check(root != nullptr || !error.empty(), "a template that does not load says why");
    return 0;
}
